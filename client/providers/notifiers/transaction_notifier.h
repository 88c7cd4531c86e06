#pragma once

// The paged transaction list with its filters and the totals of those filters. Created on first
// read with today's transactions of every type, kept until the application ends. Operations
// report nothing; the outcome is in the state (a failure keeps the rows and sets the error).
//
// Answers that no longer match the list are dropped: a reload started later wins over an earlier
// one still under way (so the rows always belong to the filters shown), and a further page asked
// for before the list was reloaded is not appended to the new list.

#include "core/app_context.h"
#include "core/state_holder.h"
#include "models/transaction_filters.h"
#include "models/transaction_state.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <optional>

class ProviderScope;

class TransactionNotifier : public StateHolder<TransactionState>
{
public:
    // Starts refresh at once.
    explicit TransactionNotifier(ProviderScope &scope);

    // Page 1 for the state's filters, with the summary. The error is cleared at the start; on
    // failure the rows, pages and summary stay and the error is set.
    QCoro::Task<> refresh();

    // The next page, appended; nothing when on the last page or while one is already asked for.
    QCoro::Task<> loadMore();

    // Sets the type filter, then reloads.
    QCoro::Task<> applyTypeFilter(TransactionTypeFilter filter);

    // Sets the date mode and dates, then reloads. Absent dates both clear the old ones (mode
    // `all`); the transactions screen passes the day at 00:00 as both dates for `today` and
    // `singleDate`, the first and last day for `range`.
    QCoro::Task<> applyDateFilter(DateFilterMode mode, std::optional<QDateTime> dateFrom = {},
        std::optional<QDateTime> dateTo = {});

private:
    AppContext &m_context;
    quint64 m_refreshTicket = 0; // the reload started last
    quint64 m_listVersion = 0; // bumped each time a reload replaces the rows
};
