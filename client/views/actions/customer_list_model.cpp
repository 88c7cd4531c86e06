/*
 * Keeps a filtered copy of a customer list and exposes it through its own roles. show rebuilds the
 * rows inside a full model reset, so views drop any index they held. rowCount, data and customerAt
 * all read the same m_shown.
 */
#include "views/actions/customer_list_model.h"

using namespace Qt::StringLiterals;

bool CustomerListModel::matches(const Customer &customer, const QString &lowerSearch)
{
    // The caller lower-cases only the search; each name and telephone is lower-cased here, so the
    // match ignores case on both sides.
    return customer.name.value_or(QString()).toLower().contains(lowerSearch)
        || customer.telephone.value_or(QString()).toLower().contains(lowerSearch);
}

void CustomerListModel::show(const QList<Customer> &list, const QString &search)
{
    const QString lowerSearch = search.toLower();
    QList<Customer> shown;
    for (const Customer &customer : list) {
        if (matches(customer, lowerSearch))
            shown.append(customer);
    }
    // The filtering is done before the reset begins, so the reset only covers swapping the list.
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
}

int CustomerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant CustomerListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid and child indexes before at() is reached with a row it may not have.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Customer &customer = m_shown.at(index.row());
    switch (role) {
    case NameRole:
        return customer.name.value_or(QString());
    case TelephoneRole:
        // As the shop has always seen it: a customer without telephone shows "null".
        return customer.telephone.value_or(u"null"_s);
    case IdRole:
        // A customer without id gives an invalid QVariant.
        return customer.id ? QVariant(*customer.id) : QVariant();
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Example: no name and telephone "0612" give " · 0612".
        return QString(
            customer.name.value_or(QString()) + u" · "_s + customer.telephone.value_or(u"null"_s));
    default:
        return {};
    }
}

QHash<int, QByteArray> CustomerListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(NameRole, "name");
    names.insert(TelephoneRole, "telephone");
    names.insert(IdRole, "id");
    return names;
}
