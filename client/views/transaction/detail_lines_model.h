#pragma once

// The product lines of one transaction, as the "Produits vendus" / "Produits achetés" card lists
// them: the quantity with its "x", the product's name, the unit price and the line total, each
// already written as the card shows it. The model holds the lines it was given; it never fetches.

#include "models/transaction_detail.h"

#include <QAbstractListModel>
#include <QList>

class DetailLinesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        QuantityRole = Qt::UserRole + 1, // "3x", "2.5x", "0x" for an absent quantity
        NameRole, // the product's name, "—" when there is none
        UnitPriceRole, // "1 500 FCFA / unité"
        LineTotalRole, // quantity × unit price: "4 500 FCFA"
    };

    using QAbstractListModel::QAbstractListModel;

    void setLines(const QList<TransactionDetail> &lines);
    const QList<TransactionDetail> &lines() const { return m_lines; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<TransactionDetail> m_lines;
};
