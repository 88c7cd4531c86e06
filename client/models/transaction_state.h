#pragma once

// The state of the paged transaction list: the pages loaded so far, the totals of the current
// filters, the loading flags, the last failure and the filters. TransactionNotifier replaces it
// as a whole at each change, through copyWith.

#include "models/transaction.h"
#include "models/transaction_filters.h"
#include "models/transaction_summary.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The fields copyWith replaces; a field left empty keeps its value (except error, below).
// Meant for designated initializers: state.copyWith({ .isRefreshing = true }).
struct TransactionStateChanges {
    std::optional<QList<Transaction>> transactions = {};
    std::optional<int> currentPage = {};
    std::optional<int> lastPage = {};
    std::optional<bool> isRefreshing = {};
    std::optional<bool> isLoadingMore = {};
    std::optional<QString> error = {};
    std::optional<QDateTime> filterDateFrom = {};
    std::optional<QDateTime> filterDateTo = {};
    std::optional<DateFilterMode> dateFilterMode = {};
    std::optional<TransactionTypeFilter> filterType = {};
    bool clearDateFilter = false;
};

struct TransactionState {
    QList<Transaction> transactions; // in the server's order, page after page
    TransactionSummary summary; // of the current filters, from the last full reload
    int currentPage = 1;
    int lastPage = 1;
    bool isRefreshing = false;
    bool isLoadingMore = false;
    std::optional<QString> error;
    std::optional<QDateTime> filterDateFrom; // a day at 00:00 local time
    std::optional<QDateTime> filterDateTo;
    DateFilterMode dateFilterMode = DateFilterMode::today;
    TransactionTypeFilter filterType = TransactionTypeFilter::all;

    // Nothing loaded, zero summary, today's date filter (from and to at 00:00 of today).
    static TransactionState initial(QDate today = QDate::currentDate());

    // A new state with the given changes. The error is not kept: a change without an error
    // clears the shown failure. clearDateFilter empties both dates whatever was given for them.
    // The summary is kept; only a full reload builds a state with a new one.
    TransactionState copyWith(const TransactionStateChanges &changes) const;

    friend bool operator==(const TransactionState &, const TransactionState &) = default;
};
