/*
 * Reads a shop's customers from the clients table and finds or adds one by name and telephone.
 * Matching is done in C++ on trimmed, case-folded text rather than in SQL.
 */
#include "db/customer_store.h"

#include "db/query.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// customerAt reads these columns by position.
const QString kColumns = u"id, shop_id, name, telephone, city, address"_s;

CustomerRecord customerAt(const QSqlQuery &q)
{
    return CustomerRecord { intAt(q, 0), intAt(q, 1), textAt(q, 2), optTextAt(q, 3),
        optTextAt(q, 4), optTextAt(q, 5) };
}

QString folded(const std::string &text)
{
    // Example: "  Awa Diop " and "awa diop" fold to the same text.
    return QString::fromStdString(text).trimmed().toCaseFolded();
}

} // namespace

std::vector<CustomerRecord> loadCustomers(QSqlDatabase &db, std::int64_t shopId)
{
    std::vector<CustomerRecord> customers;
    QSqlQuery q = exec(db,
        u"SELECT "_s + kColumns
            + u" FROM clients WHERE shop_id = ? ORDER BY name COLLATE NOCASE, id"_s,
        { sqlInt(shopId) });
    while (q.next())
        customers.push_back(customerAt(q));
    return customers;
}

std::vector<CustomerRecord> loadCustomersByIds(
    QSqlDatabase &db, const std::vector<std::int64_t> &ids)
{
    std::vector<CustomerRecord> customers;
    // An empty list returns early, since IN () would not be valid SQL.
    if (ids.empty())
        return customers;
    std::vector<QVariant> values;
    for (const std::int64_t id : ids)
        values.push_back(sqlInt(id));
    // There is no shop filter and no batching here: every given id is bound in one query.
    QSqlQuery q = exec(db,
        u"SELECT "_s + kColumns + u" FROM clients WHERE id IN ("_s + placeholders(values.size())
            + u")"_s,
        values);
    while (q.next())
        customers.push_back(customerAt(q));
    return customers;
}

std::optional<CustomerRecord> findCustomer(QSqlDatabase &db, std::int64_t shopId, std::int64_t id)
{
    QSqlQuery q
        = exec(db, u"SELECT "_s + kColumns + u" FROM clients WHERE id = ? AND shop_id = ?"_s,
            { sqlInt(id), sqlInt(shopId) });
    if (!q.next())
        return std::nullopt;
    return customerAt(q);
}

std::int64_t findOrCreateCustomer(QSqlDatabase &db, std::int64_t shopId, const std::string &name,
    const std::optional<std::string> &telephone, const std::string &now)
{
    const QString wantedName = folded(name);
    const QString wantedPhone = folded(telephone.value_or(""));
    {
        QSqlQuery q = exec(
            db, u"SELECT id, name, telephone FROM clients WHERE shop_id = ?"_s, { sqlInt(shopId) });
        // Every customer of the shop is scanned, and the first whose folded name and phone both
        // match is reused.
        while (q.next()) {
            // A missing phone compares as an empty one, so a customer without a phone only matches
            // a request without one.
            if (folded(textAt(q, 1)) == wantedName
                && folded(optTextAt(q, 2).value_or("")) == wantedPhone)
                return intAt(q, 0);
        }
    }
    QSqlQuery q = exec(db,
        u"INSERT INTO clients (shop_id, name, telephone, created_at) "
        "VALUES (?, ?, ?, ?)"_s,
        { sqlInt(shopId), sqlText(name),
            telephone && !telephone->empty() ? sqlText(*telephone) : sqlNull(), sqlText(now) });
    return insertedId(q);
}

} // namespace tamsel
