/*
 * Records and changes sales and purchases on the caller's open write transaction. Each change to
 * an existing transaction starts with loadState, which reads the stored type, amounts and cancel
 * mark for the shop, and most then call refuseCanceled. Lines go through writeLines, which prices
 * them and moves stock, and undoStock, which reverses the stock of the stored lines. The amounts
 * and the status from paymentStatus are written back last. Any RuleError thrown partway leaves
 * earlier inserts and stock moves for the caller's rollback to undo.
 */
#include "db/transaction_writer.h"

#include "db/catalogue_store.h"
#include "db/customer_store.h"
#include "db/query.h"
#include "domain/payment_status.h"
#include "domain/rule_error.h"

#include <unordered_map>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// Thrown by loadState both when the id does not exist and when it belongs to another shop.
constexpr const char *kNotFound = "Transaction introuvable.";

// Snapshot of the stored columns the rules check; canceled is true whenever canceled_at is not
// null.
struct StoredState {
    std::string type;
    Cents total = 0;
    Cents discount = 0;
    Cents paid = 0;
    bool canceled = false;
};

// The shop_id condition makes another shop's transaction look missing rather than forbidden.
StoredState loadState(QSqlDatabase &db, std::int64_t shopId, std::int64_t id)
{
    QSqlQuery q = exec(db,
        u"SELECT type, total_amount, discount, paid_amount, canceled_at "
        "FROM transactions WHERE id = ? AND shop_id = ?"_s,
        { sqlInt(id), sqlInt(shopId) });
    if (!q.next())
        throw RuleError::notFound(kNotFound);
    return StoredState { textAt(q, 0), intAt(q, 1), intAt(q, 2), intAt(q, 3),
        optTextAt(q, 4).has_value() };
}

// Used by every change except cancelTransaction, which refuses a second cancel with its own
// message.
void refuseCanceled(const StoredState &state)
{
    if (state.canceled)
        throw RuleError::invalid(
            "transaction_id", "Cette transaction est annulée : elle ne peut plus être modifiée.");
}

// Stock moves of one line for a transaction type: a sale takes out, a purchase puts in.
Milli stockDelta(const std::string &type, Milli quantity)
{
    // For example, a sale line of 2500 milli gives −2500 and a purchase line gives +2500.
    return type == "sale" ? -quantity : quantity;
}

// Sums of line_total and line_cost over the lines written by one call.
struct PricedLines {
    Cents total = 0;
    Cents cost = 0;
};

// Checks the lines' products, writes the lines and moves the stock.
PricedLines writeLines(QSqlDatabase &db, std::int64_t shopId, std::int64_t transactionId,
    const std::string &type, const std::vector<LineInput> &lines, const std::string &now)
{
    // Only what the lines need, read under the write lock.
    std::unordered_map<std::int64_t, std::optional<Cents>> purchasePrices;
    // Each distinct product is queried once, and products not found in the shop get no entry. With
    // lines for products 7, 7 and 9 where 9 is absent, there are two queries and the error names
    // "details.2.product_id".
    for (const LineInput &line : lines) {
        if (purchasePrices.count(line.productId) != 0)
            continue;
        QSqlQuery q
            = exec(db, u"SELECT purchase_price FROM products WHERE id = ? AND shop_id = ?"_s,
                { sqlInt(line.productId), sqlInt(shopId) });
        if (q.next())
            purchasePrices.emplace(line.productId, optIntAt(q, 0));
    }

    PricedLines priced;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineInput &line = lines[i];
        const auto product = purchasePrices.find(line.productId);
        if (product == purchasePrices.end())
            throw RuleError::invalid("details." + std::to_string(i) + ".product_id",
                "Un produit de la liste n'existe pas dans votre boutique.");
        // The line's own purchase price wins, then the product's, then 0 when the product has
        // none.
        const Cents purchase = line.purchasePrice.value_or(product->second.value_or(0));
        const Cents lineTotal = lineAmount(line.quantity, line.unitPrice);
        const Cents lineCost = lineAmount(line.quantity, purchase);
        exec(db, uR"(INSERT INTO transaction_details (transaction_id, product_id, quantity_milli,
                     unit_price, purchase_price, line_total, line_cost)
                 VALUES (?, ?, ?, ?, ?, ?, ?))"_s,
            { sqlInt(transactionId), sqlInt(line.productId), sqlInt(line.quantity),
                sqlInt(line.unitPrice), sqlInt(purchase), sqlInt(lineTotal), sqlInt(lineCost) });
        // Stock moves as each line is written. If a later line fails, the earlier moves stay until
        // the caller rolls back.
        moveStock(db, line.productId, stockDelta(type, line.quantity), now);
        priced.total += lineTotal;
        priced.cost += lineCost;
        // The running total is checked after each line, so the error can come before all lines are
        // written.
        if (priced.total > kMaxCents * 100)
            throw RuleError::invalid("details", "Le total de la transaction est trop élevé.");
    }
    return priced;
}

// Puts the stock of the stored lines back as it was before them.
void undoStock(
    QSqlDatabase &db, std::int64_t transactionId, const std::string &type, const std::string &now)
{
    // All rows are read into memory and the query is closed before moveStock issues its own
    // statements.
    std::vector<std::pair<std::int64_t, Milli>> moves;
    {
        QSqlQuery q = exec(db,
            u"SELECT product_id, quantity_milli FROM transaction_details "
            "WHERE transaction_id = ?"_s,
            { sqlInt(transactionId) });
        while (q.next())
            moves.emplace_back(intAt(q, 0), intAt(q, 1));
    }
    // Negating the delta reverses the original move: a sale line of 2500 took −2500, so this adds
    // 2500 back.
    for (const auto &[productId, quantity] : moves)
        moveStock(db, productId, -stockDelta(type, quantity), now);
}

// A discount equal to the total is accepted and gives a net of zero.
void checkDiscount(Cents discount, Cents total)
{
    if (discount > total)
        throw RuleError::invalid("discount",
            "La remise (" + formatFcfa(discount) + ") ne peut pas dépasser le total ("
                + formatFcfa(total) + ").");
}

std::int64_t insertPayment(QSqlDatabase &db, std::int64_t transactionId, std::int64_t userId,
    Cents amount, const std::string &method, const std::string &now)
{
    QSqlQuery q = exec(db,
        u"INSERT INTO payments (transaction_id, user_id, amount_paid, "
        "payment_method, payment_date) VALUES (?, ?, ?, ?, ?)"_s,
        { sqlInt(transactionId), sqlInt(userId), sqlInt(amount), sqlText(method), sqlText(now) });
    return insertedId(q);
}

// Matches on id only; callers have already checked the shop through loadState.
void storePaid(QSqlDatabase &db, std::int64_t id, Cents net, Cents paid, const std::string &now)
{
    exec(db,
        u"UPDATE transactions SET paid_amount = ?, payment_status = ?, updated_at = ? "
        "WHERE id = ?"_s,
        { sqlInt(paid), sqlText(paymentStatus(net, paid)), sqlText(now), sqlInt(id) });
}

} // namespace

std::int64_t recordTransaction(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    const NewTransaction &input, const std::string &now)
{
    // All checks that need no database come before the first insert.
    if (input.type != "sale" && input.type != "purchase")
        throw RuleError::invalid(
            "transaction_type", "Le type de transaction doit être « sale » ou « purchase ».");
    if (input.lines.empty())
        throw RuleError::invalid("details", "Ajoutez au moins un produit à la transaction.");

    // Stays empty, so client_id is stored as null, when neither an id above zero nor a name is
    // given.
    std::optional<std::int64_t> clientId;
    // A positive id must name a customer of this shop. Otherwise a non-empty name goes to the
    // find-or-create path, with an empty phone passed as no phone.
    if (input.clientId > 0) {
        if (!findCustomer(db, shopId, input.clientId))
            throw RuleError::invalid("client_id",
                "Le client choisi n'existe pas dans votre "
                "boutique.");
        clientId = input.clientId;
    } else if (!input.clientName.empty()) {
        clientId = findOrCreateCustomer(db, shopId, input.clientName,
            input.clientPhone.empty() ? std::nullopt
                                      : std::optional<std::string>(input.clientPhone),
            now);
    }

    // The row is inserted with zero amounts and 'pending' first, so the lines have an id to
    // reference. The real amounts are written once writeLines has priced them.
    QSqlQuery q = exec(db, uR"(INSERT INTO transactions (shop_id, user_id, client_id, type,
                               total_amount, discount, cost_amount, paid_amount, payment_status,
                               created_at, updated_at)
                           VALUES (?, ?, ?, ?, 0, 0, 0, 0, 'pending', ?, ?))"_s,
        { sqlInt(shopId), sqlInt(userId), sqlOptInt(clientId), sqlText(input.type), sqlText(now),
            sqlText(now) });
    const std::int64_t id = insertedId(q);
    // Releases the insert query before the other statements run on the same connection.
    q.finish();

    const PricedLines priced = writeLines(db, shopId, id, input.type, input.lines, now);
    // The discount is checked against the total computed from the lines, not against any total the
    // client sent.
    checkDiscount(input.discount, priced.total);
    const Cents net = priced.total - input.discount;
    // For example, total 10000, discount 500 and paid 12000 give net 9500, so one payment of 9500
    // is recorded.
    const Cents paid = std::min(input.paid, net);
    // A paid amount of zero or less inserts no payment row.
    if (paid > 0)
        insertPayment(db, id, userId, paid, input.paymentMethod, now);
    exec(db,
        u"UPDATE transactions SET total_amount = ?, discount = ?, cost_amount = ?, "
        "paid_amount = ?, payment_status = ? WHERE id = ?"_s,
        { sqlInt(priced.total), sqlInt(input.discount), sqlInt(priced.cost), sqlInt(paid),
            sqlText(paymentStatus(net, paid)), sqlInt(id) });
    return id;
}

void replaceLines(QSqlDatabase &db, std::int64_t shopId, std::int64_t transactionId,
    const std::string &type, const std::vector<LineInput> &lines, Cents discount,
    const std::string &now)
{
    const StoredState state = loadState(db, shopId, transactionId);
    refuseCanceled(state);
    // An empty type means "keep the stored type"; any other value must match it.
    if (!type.empty() && type != state.type)
        throw RuleError::invalid(
            "transaction_type", "Le type ne correspond pas à celui de la transaction.");
    if (lines.empty())
        throw RuleError::invalid("details", "Ajoutez au moins un produit à la transaction.");

    // undoStock must run before the DELETE, because it reads the stored lines to know what to put
    // back.
    undoStock(db, transactionId, state.type, now);
    exec(db, u"DELETE FROM transaction_details WHERE transaction_id = ?"_s,
        { sqlInt(transactionId) });
    const PricedLines priced = writeLines(db, shopId, transactionId, state.type, lines, now);
    checkDiscount(discount, priced.total);
    const Cents net = priced.total - discount;
    // Existing payments are never reduced. For example, with 8000 already paid, new lines netting
    // 7000 are refused.
    if (state.paid > net)
        throw RuleError::invalid("details",
            "Les paiements déjà reçus (" + formatFcfa(state.paid)
                + ") dépassent le nouveau montant net (" + formatFcfa(net) + ").");
    exec(db,
        u"UPDATE transactions SET total_amount = ?, discount = ?, cost_amount = ?, "
        "payment_status = ?, updated_at = ? WHERE id = ?"_s,
        { sqlInt(priced.total), sqlInt(discount), sqlInt(priced.cost),
            sqlText(paymentStatus(net, state.paid)), sqlText(now), sqlInt(transactionId) });
}

// For example, net 9500 with 4000 paid records a payment of 5500 and stores paid as 9500.
void payInFull(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    std::int64_t transactionId, const std::string &method, const std::string &now)
{
    const StoredState state = loadState(db, shopId, transactionId);
    refuseCanceled(state);
    const Cents net = state.total - state.discount;
    const Cents remaining = net - state.paid;
    if (remaining <= 0)
        throw RuleError::invalid("transaction_id", "Cette transaction est déjà entièrement payée.");
    insertPayment(db, transactionId, userId, remaining, method, now);
    storePaid(db, transactionId, net, net, now);
}

std::int64_t addInstallment(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    std::int64_t transactionId, Cents amount, const std::string &method, const std::string &now)
{
    const StoredState state = loadState(db, shopId, transactionId);
    refuseCanceled(state);
    // The amount is checked before the remainder, so a zero amount on a fully paid transaction
    // reports the amount error.
    if (amount <= 0)
        throw RuleError::invalid("amount_paid", "Le montant payé doit être supérieur à zéro.");
    const Cents net = state.total - state.discount;
    const Cents remaining = net - state.paid;
    if (remaining <= 0)
        throw RuleError::invalid("amount_paid", "Cette transaction est déjà entièrement payée.");
    if (amount > remaining)
        throw RuleError::invalid(
            "amount_paid", "Le montant dépasse le reste à payer (" + formatFcfa(remaining) + ").");
    const std::int64_t paymentId = insertPayment(db, transactionId, userId, amount, method, now);
    storePaid(db, transactionId, net, state.paid + amount, now);
    return paymentId;
}

void cancelTransaction(
    QSqlDatabase &db, std::int64_t shopId, std::int64_t transactionId, const std::string &now)
{
    // The lines and payments stay in place. Only the stock is put back and canceled_at is set, and
    // loadState reads that as canceled from then on.
    const StoredState state = loadState(db, shopId, transactionId);
    if (state.canceled)
        throw RuleError::invalid("transaction_id", "Cette transaction est déjà annulée.");
    undoStock(db, transactionId, state.type, now);
    exec(db, u"UPDATE transactions SET canceled_at = ?, updated_at = ? WHERE id = ?"_s,
        { sqlText(now), sqlText(now), sqlInt(transactionId) });
}

void setTransactionCustomer(QSqlDatabase &db, std::int64_t shopId, std::int64_t transactionId,
    std::int64_t customerId, const std::string &now)
{
    const StoredState state = loadState(db, shopId, transactionId);
    refuseCanceled(state);
    // Unlike recordTransaction, a missing customer here is a not-found error, and no customer is
    // created.
    if (!findCustomer(db, shopId, customerId))
        throw RuleError::notFound("Client introuvable.");
    exec(db, u"UPDATE transactions SET client_id = ?, updated_at = ? WHERE id = ?"_s,
        { sqlInt(customerId), sqlText(now), sqlInt(transactionId) });
}

} // namespace tamsel
