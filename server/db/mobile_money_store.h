#pragma once

// Mobile-money operator accounts ("providers") and the counter operations made on them.

#include "db/records.h"

#include <QSqlDatabase>

#include <optional>
#include <vector>

namespace tamsel
{

std::int64_t insertProvider(QSqlDatabase &db, std::int64_t shopId, const std::string &name,
    const std::optional<std::string> &code, Cents openingBalance, const std::string &now);
std::vector<ProviderRecord> loadProviders(QSqlDatabase &db, std::int64_t shopId);
std::optional<ProviderRecord> findProvider(QSqlDatabase &db, std::int64_t shopId, std::int64_t id);
void setProviderBalance(QSqlDatabase &db, std::int64_t id, Cents balance);

struct NewOperation {
    std::int64_t providerId = 0;
    std::string type;
    Cents amount = 0;
    Cents commission = 0;
    Cents balanceAfter = 0;
    std::optional<std::string> code;
    std::optional<std::string> phone;
};

std::int64_t insertOperation(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    const NewOperation &operation, const std::string &now);
// The shop's operations, newest first; cancelled ones only when asked.
std::vector<MobileMoneyRecord> loadOperations(
    QSqlDatabase &db, std::int64_t shopId, bool withCanceled = false);
std::optional<MobileMoneyRecord> findOperation(
    QSqlDatabase &db, std::int64_t shopId, std::int64_t id);
void markOperationCanceled(QSqlDatabase &db, std::int64_t id, const std::string &now);

// The operation applied to its account inside the caller's write transaction: the balance moves
// as domain/mobile_money_rules.h says and is kept as "balance_after". Throws RuleError for an
// unknown account or kind, an amount that is not above zero, or a balance that would go negative.
std::int64_t recordOperation(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    NewOperation operation, const std::string &now);
// Reverses the operation's effect on its account; refused when already cancelled or when the
// balance would go negative.
void cancelOperation(
    QSqlDatabase &db, std::int64_t shopId, std::int64_t id, const std::string &now);

} // namespace tamsel
