#pragma once

// The customers the customer screen shows: the loaded list narrowed by the search text. The
// model holds the list it was given and the filtered rows; it never fetches anything.

#include "models/customer.h"

#include <QAbstractListModel>
#include <QList>

class CustomerListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, TelephoneRole, IdRole };

    using QAbstractListModel::QAbstractListModel;

    // Shows the customers of list, in list order, whose name or telephone contains search,
    // compared in lower case. An empty search shows them all; a missing name or telephone counts
    // as an empty text.
    void show(const QList<Customer> &list, const QString &search);

    const Customer &customerAt(int row) const { return m_shown.at(row); }
    const QList<Customer> &shown() const { return m_shown; }

    static bool matches(const Customer &customer, const QString &lowerSearch);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Customer> m_shown;
};
