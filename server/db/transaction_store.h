#pragma once

// Reading sales and purchases: whole records with their lines (and each line's product), their
// customer and their payments; filtered lists; and the sums behind the summaries.

#include "db/records.h"

#include <QSqlDatabase>

#include <optional>
#include <string>
#include <vector>

namespace tamsel
{

struct TransactionFilter {
    enum class State { Active, Canceled, Unpaid };

    std::int64_t shopId = 0;
    State state = State::Active;
    std::optional<std::string> from; // stored time, included
    std::optional<std::string> until; // stored time, excluded
    std::optional<std::string> type; // "sale" or "purchase"
};

struct TransactionTotals {
    Cents sales = 0; // net amounts of the sales
    Cents purchases = 0; // net amounts of the purchases
    Cents profit = 0; // sales' lines at unit price minus purchase price, less their discounts
    std::int64_t count = 0;
};

// The records of the given ids, in that order (ids that do not exist are skipped).
std::vector<TransactionRecord> loadTransactions(
    QSqlDatabase &db, const std::vector<std::int64_t> &ids);
std::optional<TransactionRecord> findTransaction(
    QSqlDatabase &db, std::int64_t shopId, std::int64_t id);

// Ids matching the filter, newest first; limit < 0 means all.
std::vector<std::int64_t> findTransactionIds(QSqlDatabase &db, const TransactionFilter &filter,
    std::int64_t limit = -1, std::int64_t offset = 0);
TransactionTotals transactionTotals(QSqlDatabase &db, const TransactionFilter &filter);

} // namespace tamsel
