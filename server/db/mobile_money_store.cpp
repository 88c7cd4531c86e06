/*
 * Stores mobile-money accounts and the operations made on them, and keeps each account's
 * current_balance in step with those operations. recordOperation validates the kind, amount and
 * account, then derives the new balance from the sign balanceDirection gives for the kind. It
 * writes the operation with that balance_after and then updates the account. cancelOperation
 * applies the opposite movement and stamps canceled_at. The reads filter on shop_id as well as id,
 * so an id belonging to another shop reads as absent.
 */
#include "db/mobile_money_store.h"

#include "db/query.h"
#include "domain/mobile_money_rules.h"
#include "domain/rule_error.h"

#include <unordered_map>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// The order must match the positions providerAt reads, 0 to 5.
const QString kProviderColumns = u"id, shop_id, name, code, initial_balance, current_balance"_s;
// Twelve columns read by position in operationAt; a new column has to be added in both places at
// the same index.
const QString kOperationColumns
    = u"id, shop_id, provider_id, user_id, transaction_type, amount, commission, balance_after, "
      "transaction_code, phone_number, canceled_at, created_at"_s;

ProviderRecord providerAt(const QSqlQuery &q)
{
    // Brace order follows ProviderRecord: id, shopId, name, code, initialBalance, currentBalance.
    return ProviderRecord { intAt(q, 0), intAt(q, 1), textAt(q, 2), optTextAt(q, 3), intAt(q, 4),
        intAt(q, 5) };
}

MobileMoneyRecord operationAt(const QSqlQuery &q)
{
    MobileMoneyRecord op;
    op.id = intAt(q, 0);
    op.shopId = intAt(q, 1);
    op.providerId = intAt(q, 2);
    op.userId = optIntAt(q, 3);
    op.type = textAt(q, 4);
    op.amount = intAt(q, 5);
    op.commission = intAt(q, 6);
    op.balanceAfter = intAt(q, 7);
    op.code = optTextAt(q, 8);
    op.phone = optTextAt(q, 9);
    op.canceledAt = optTextAt(q, 10);
    op.createdAt = textAt(q, 11);
    return op;
}

} // namespace

std::int64_t insertProvider(QSqlDatabase &db, std::int64_t shopId, const std::string &name,
    const std::optional<std::string> &code, Cents openingBalance, const std::string &now)
{
    // The opening balance fills both initial_balance, which nothing here updates afterwards, and
    // current_balance, which operations move.
    QSqlQuery q = exec(db,
        u"INSERT INTO mm_providers (shop_id, name, code, initial_balance, "
        "current_balance, created_at) VALUES (?, ?, ?, ?, ?, ?)"_s,
        { sqlInt(shopId), sqlText(name), sqlOptText(code), sqlInt(openingBalance),
            sqlInt(openingBalance), sqlText(now) });
    return insertedId(q);
}

std::vector<ProviderRecord> loadProviders(QSqlDatabase &db, std::int64_t shopId)
{
    std::vector<ProviderRecord> providers;
    QSqlQuery q = exec(db,
        u"SELECT "_s + kProviderColumns + u" FROM mm_providers WHERE shop_id = ? ORDER BY id"_s,
        { sqlInt(shopId) });
    while (q.next())
        providers.push_back(providerAt(q));
    return providers;
}

std::optional<ProviderRecord> findProvider(QSqlDatabase &db, std::int64_t shopId, std::int64_t id)
{
    QSqlQuery q = exec(db,
        u"SELECT "_s + kProviderColumns + u" FROM mm_providers WHERE id = ? AND shop_id = ?"_s,
        { sqlInt(id), sqlInt(shopId) });
    if (!q.next())
        return std::nullopt;
    return providerAt(q);
}

void setProviderBalance(QSqlDatabase &db, std::int64_t id, Cents balance)
{
    exec(db, u"UPDATE mm_providers SET current_balance = ? WHERE id = ?"_s,
        { sqlInt(balance), sqlInt(id) });
}

std::int64_t insertOperation(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    const NewOperation &op, const std::string &now)
{
    QSqlQuery q = exec(db, uR"(INSERT INTO mm_transactions (shop_id, provider_id, user_id,
                               transaction_type, amount, commission, balance_after,
                               transaction_code, phone_number, created_at)
                           VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"_s,
        { sqlInt(shopId), sqlInt(op.providerId), sqlInt(userId), sqlText(op.type),
            sqlInt(op.amount), sqlInt(op.commission), sqlInt(op.balanceAfter), sqlOptText(op.code),
            sqlOptText(op.phone), sqlText(now) });
    return insertedId(q);
}

std::vector<MobileMoneyRecord> loadOperations(
    QSqlDatabase &db, std::int64_t shopId, bool withCanceled)
{
    // Providers are loaded once and matched by id rather than queried per operation; an operation
    // whose provider is not in this shop's list keeps provider empty.
    std::unordered_map<std::int64_t, ProviderRecord> providers;
    for (ProviderRecord &provider : loadProviders(db, shopId))
        providers.emplace(provider.id, std::move(provider));

    std::vector<MobileMoneyRecord> operations;
    // Operations made in the same second fall back to id DESC, so the later insert still comes
    // first.
    QSqlQuery q = exec(db,
        u"SELECT "_s + kOperationColumns + u" FROM mm_transactions WHERE shop_id = ? "_s
            + (withCanceled ? u""_s : u"AND canceled_at IS NULL "_s)
            + u"ORDER BY created_at DESC, id DESC"_s,
        { sqlInt(shopId) });
    while (q.next()) {
        MobileMoneyRecord op = operationAt(q);
        const auto it = providers.find(op.providerId);
        if (it != providers.end())
            op.provider = it->second;
        operations.push_back(std::move(op));
    }
    return operations;
}

std::optional<MobileMoneyRecord> findOperation(
    QSqlDatabase &db, std::int64_t shopId, std::int64_t id)
{
    QSqlQuery q = exec(db,
        u"SELECT "_s + kOperationColumns + u" FROM mm_transactions WHERE id = ? AND shop_id = ?"_s,
        { sqlInt(id), sqlInt(shopId) });
    if (!q.next())
        return std::nullopt;
    MobileMoneyRecord op = operationAt(q);
    // The operation query is released before findProvider runs its own statement on the same
    // connection.
    q.finish();
    op.provider = findProvider(db, shopId, op.providerId);
    return op;
}

void markOperationCanceled(QSqlDatabase &db, std::int64_t id, const std::string &now)
{
    exec(db, u"UPDATE mm_transactions SET canceled_at = ? WHERE id = ?"_s,
        { sqlText(now), sqlInt(id) });
}

std::int64_t recordOperation(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    NewOperation operation, const std::string &now)
{
    // The direction is the sign by which the amount moves the account; an unknown kind gives
    // nullopt and is refused here.
    const std::optional<int> direction = balanceDirection(operation.type);
    if (!direction)
        throw RuleError::invalid("transaction_type",
            "Le type d'opération doit être « deposit », « withdrawal », "
            "« agent_recharge » ou « agent_decharge ».");
    if (operation.amount <= 0)
        throw RuleError::invalid("amount", "Le montant doit être supérieur à zéro.");
    // Looked up within the shop, so a provider id from another shop is refused like an unknown
    // one.
    const std::optional<ProviderRecord> provider = findProvider(db, shopId, operation.providerId);
    if (!provider)
        throw RuleError::invalid(
            "provider_id", "Ce compte mobile money n'existe pas dans votre boutique.");
    // Example: if the direction is -1, a balance of 50000 and an amount of 20000 give 30000; an
    // amount of 60000 would give -10000 and be refused below.
    const Cents balance = provider->currentBalance + *direction * operation.amount;
    if (balance < 0)
        throw RuleError::invalid("amount",
            "Solde électronique insuffisant sur " + provider->name + " : "
                + formatFcfa(provider->currentBalance) + " disponibles pour "
                + formatFcfa(operation.amount) + " demandés.");
    // Kept on the row so each operation records the balance it left, whatever the account does
    // later.
    operation.balanceAfter = balance;
    // The operation row is written first, then the account balance; both use the caller's
    // connection, so they are kept or lost together only inside the caller's transaction.
    const std::int64_t id = insertOperation(db, shopId, userId, operation, now);
    setProviderBalance(db, provider->id, balance);
    return id;
}

void cancelOperation(QSqlDatabase &db, std::int64_t shopId, std::int64_t id, const std::string &now)
{
    const std::optional<MobileMoneyRecord> operation = findOperation(db, shopId, id);
    // An operation whose account can no longer be found in the shop is treated as not found too.
    if (!operation || !operation->provider)
        throw RuleError::notFound("Opération introuvable.");
    if (operation->canceledAt)
        throw RuleError::invalid("transaction_id", "Cette opération est déjà annulée.");
    // value_or(0) makes a kind without a direction move nothing when it is cancelled.
    const int direction = balanceDirection(operation->type).value_or(0);
    // The reverse of recording: if the direction is +1, cancelling an amount of 20000 from a
    // current balance of 15000 gives -5000 and is refused.
    const Cents balance = operation->provider->currentBalance - direction * operation->amount;
    if (balance < 0)
        throw RuleError::invalid("transaction_id",
            "Annulation impossible : le solde électronique de " + operation->provider->name
                + " deviendrait négatif.");
    // Only canceled_at is stamped; the row, including its balance_after, stays as it was.
    markOperationCanceled(db, id, now);
    // Computed from the account's current balance rather than from the operation's balance_after,
    // so the effect of later operations on the account is kept.
    setProviderBalance(db, operation->provider->id, balance);
}

} // namespace tamsel
