/*
 * Reads sales and purchases in two stages. findTransactionIds turns a filter into one page of ids,
 * newest first, and loadTransactions turns those ids into full records with their lines, payments,
 * products and customer. Loading uses a bounded set of batched queries rather than one per row:
 * rows, lines and payments are fetched by id in chunks, then the distinct product and customer ids
 * in bulk. transactionTotals builds the same filter clause, so its totals cover the rows that a
 * listing with that filter pages through.
 */
#include "db/transaction_store.h"

#include "db/catalogue_store.h"
#include "db/customer_store.h"
#include "db/query.h"

#include <algorithm>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

const QString kColumns
    = u"id, shop_id, user_id, client_id, type, total_amount, discount, cost_amount, paid_amount, "
      "payment_status, canceled_at, created_at, updated_at"_s;

TransactionRecord transactionAt(const QSqlQuery &q)
{
    TransactionRecord t;
    t.id = intAt(q, 0);
    t.shopId = intAt(q, 1);
    t.userId = optIntAt(q, 2);
    t.clientId = optIntAt(q, 3);
    t.type = textAt(q, 4);
    t.total = intAt(q, 5);
    t.discount = intAt(q, 6);
    t.cost = intAt(q, 7);
    t.paid = intAt(q, 8);
    t.paymentStatus = textAt(q, 9);
    t.canceledAt = optTextAt(q, 10);
    t.createdAt = textAt(q, 11);
    t.updatedAt = textAt(q, 12);
    return t;
}

// The WHERE clause of a filter, with its values in order.
QString whereClause(const TransactionFilter &filter, std::vector<QVariant> &values)
{
    // Every ? appended below is matched by a value pushed in the same order; the callers add LIMIT
    // and OFFSET values only after this clause.
    QString where = u"shop_id = ?"_s;
    values.push_back(sqlInt(filter.shopId));
    switch (filter.state) {
    case TransactionFilter::State::Active:
        where += u" AND canceled_at IS NULL"_s;
        break;
    case TransactionFilter::State::Canceled:
        where += u" AND canceled_at IS NOT NULL"_s;
        break;
    // Unpaid also excludes cancelled rows, so a cancelled sale never counts as owed.
    case TransactionFilter::State::Unpaid:
        where += u" AND canceled_at IS NULL AND payment_status IN ('pending', 'partial')"_s;
        break;
    }
    // from is inclusive and until exclusive, so back-to-back ranges never count a row twice; the
    // comparison is on the stored text, which sorts correctly in its fixed yyyy-MM-dd HH:mm:ss
    // form.
    if (filter.from) {
        where += u" AND created_at >= ?"_s;
        values.push_back(sqlText(*filter.from));
    }
    if (filter.until) {
        where += u" AND created_at < ?"_s;
        values.push_back(sqlText(*filter.until));
    }
    if (filter.type) {
        where += u" AND type = ?"_s;
        values.push_back(sqlText(*filter.type));
    }
    return where;
}

// Sorts and drops repeats so that, for example, {7, 3, 7} becomes {3, 7} and a product sold on
// many lines is fetched once.
std::vector<std::int64_t> distinct(std::vector<std::int64_t> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

std::vector<TransactionRecord> loadTransactions(
    QSqlDatabase &db, const std::vector<std::int64_t> &ids)
{
    // Keyed by id because IN returns rows in no set order; an id with no row simply gets no entry.
    std::unordered_map<std::int64_t, TransactionRecord> byId;
    forEachIdChunk(ids, [&](const std::vector<QVariant> &values) {
        QSqlQuery q = exec(db,
            u"SELECT "_s + kColumns + u" FROM transactions WHERE id IN ("_s
                + placeholders(values.size()) + u")"_s,
            values);
        while (q.next()) {
            TransactionRecord t = transactionAt(q);
            byId.emplace(t.id, std::move(t));
        }
    });

    std::vector<std::int64_t> productIds;
    std::vector<std::int64_t> customerIds;
    forEachIdChunk(ids, [&](const std::vector<QVariant> &values) {
        QSqlQuery q = exec(db,
            u"SELECT id, transaction_id, product_id, quantity_milli, unit_price, "
            "purchase_price FROM transaction_details WHERE transaction_id IN ("_s
                + placeholders(values.size()) + u") ORDER BY id"_s,
            values);
        while (q.next()) {
            DetailRecord d { intAt(q, 0), intAt(q, 1), intAt(q, 2), intAt(q, 3), intAt(q, 4),
                intAt(q, 5), std::nullopt };
            productIds.push_back(d.productId);
            // Lines arrive ordered by their own id, so each transaction's lines keep the order
            // they were inserted in.
            const auto it = byId.find(d.transactionId);
            if (it != byId.end())
                it->second.details.push_back(std::move(d));
        }
    });
    forEachIdChunk(ids, [&](const std::vector<QVariant> &values) {
        QSqlQuery q = exec(db,
            u"SELECT id, transaction_id, amount_paid, payment_method, payment_date "
            "FROM payments WHERE transaction_id IN ("_s
                + placeholders(values.size()) + u") ORDER BY id"_s,
            values);
        while (q.next()) {
            PaymentRecord p { intAt(q, 0), intAt(q, 1), intAt(q, 2), optTextAt(q, 3),
                textAt(q, 4) };
            const auto it = byId.find(p.transactionId);
            if (it != byId.end())
                it->second.payments.push_back(std::move(p));
        }
    });

    std::unordered_map<std::int64_t, ProductRecord> products;
    for (ProductRecord &p : loadProductsByIds(db, distinct(productIds)))
        products.emplace(p.id, std::move(p));
    // Customer ids come only from transactions actually found, while product ids come from every
    // loaded line.
    for (const auto &[id, t] : byId) {
        if (t.clientId)
            customerIds.push_back(*t.clientId);
    }
    std::unordered_map<std::int64_t, CustomerRecord> customers;
    for (CustomerRecord &c : loadCustomersByIds(db, distinct(customerIds)))
        customers.emplace(c.id, std::move(c));

    std::vector<TransactionRecord> ordered;
    ordered.reserve(ids.size());
    // Walks the caller's ids so the result keeps the caller's order, such as the newest-first page
    // from findTransactionIds; ids with no row are skipped.
    for (const std::int64_t id : ids) {
        const auto it = byId.find(id);
        if (it == byId.end())
            continue;
        // Copied rather than moved out of the map, so an id listed twice still yields two complete
        // records.
        TransactionRecord t = it->second;
        for (DetailRecord &d : t.details) {
            const auto p = products.find(d.productId);
            if (p != products.end())
                d.product = p->second;
        }
        if (t.clientId) {
            const auto c = customers.find(*t.clientId);
            if (c != customers.end())
                t.customer = c->second;
        }
        ordered.push_back(std::move(t));
    }
    return ordered;
}

std::optional<TransactionRecord> findTransaction(
    QSqlDatabase &db, std::int64_t shopId, std::int64_t id)
{
    std::vector<TransactionRecord> found = loadTransactions(db, { id });
    // loadTransactions ignores the shop, so a row belonging to another shop is dropped here and
    // reads as not found.
    if (found.empty() || found.front().shopId != shopId)
        return std::nullopt;
    return std::move(found.front());
}

std::vector<std::int64_t> findTransactionIds(
    QSqlDatabase &db, const TransactionFilter &filter, std::int64_t limit, std::int64_t offset)
{
    std::vector<QVariant> values;
    const QString where = whereClause(filter, values);
    // Bound after the filter values to match their place at the end of the statement; a limit of
    // 20 with an offset of 40 gives the third page.
    values.push_back(sqlInt(limit));
    values.push_back(sqlInt(offset));
    QSqlQuery q = exec(db,
        u"SELECT id FROM transactions WHERE "_s + where
            + u" ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?"_s,
        values);
    std::vector<std::int64_t> ids;
    while (q.next())
        ids.push_back(intAt(q, 0));
    return ids;
}

TransactionTotals transactionTotals(QSqlDatabase &db, const TransactionFilter &filter)
{
    std::vector<QVariant> values;
    const QString where = whereClause(filter, values);
    // A CASE without ELSE yields NULL for the other type, which SUM skips, and COALESCE turns an
    // empty sum into 0. Profit is a sale's net minus its cost: a total of 10000, a discount of 500
    // and a cost of 6000 give 3500.
    QSqlQuery q = exec(db,
        uR"(SELECT
            COALESCE(SUM(CASE WHEN type = 'sale' THEN total_amount - discount END), 0),
            COALESCE(SUM(CASE WHEN type = 'purchase' THEN total_amount - discount END), 0),
            COALESCE(SUM(CASE WHEN type = 'sale' THEN total_amount - discount - cost_amount END), 0),
            COUNT(*)
         FROM transactions WHERE )"_s
            + where,
        values);
    TransactionTotals totals;
    // An aggregate without GROUP BY returns one row even when nothing matches, so zeros arrive
    // here rather than no row.
    if (q.next()) {
        totals.sales = intAt(q, 0);
        totals.purchases = intAt(q, 1);
        totals.profit = intAt(q, 2);
        totals.count = intAt(q, 3);
    }
    return totals;
}

} // namespace tamsel
