/*
 * Keeps the paged transaction list. refresh fetches page 1 with its summary and replaces the rows,
 * loadMore appends the next page, and the filter setters store their filters in the state before
 * reloading. fetchPage turns any thrown failure into text, so callers only branch on whether a
 * page came back. Two counters drop answers that arrive too late: m_refreshTicket marks the latest
 * reload, and m_listVersion marks each replacement of the rows.
 */
#include "providers/notifiers/transaction_notifier.h"

#include "core/json_read.h"
#include "core/provider_scope.h"
#include "providers/notifiers/failure_text.h"
#include "services/transaction/transaction_service.h"

#include <QPointer>

namespace
{

// A page read, or the text of the failure that prevented it.
struct PageOutcome {
    std::optional<TransactionsPage> page;
    QString failure;
};

// Catches everything, so the coroutine never throws to its caller. asked is taken by value, so the
// filters are the ones at the moment of the call.
QCoro::Task<PageOutcome> fetchPage(
    AppContext &context, int number, TransactionState asked, bool needsSummary)
{
    PageOutcome outcome;
    try {
        TransactionsPage page = co_await fetchTransactionsPage(
            context, number, asked.filterDateFrom, asked.filterDateTo, asked.filterType);
        // A full reload shows the totals of its filters; a page without them is unreadable.
        if (needsSummary && !page.summary)
            throw JsonReadError("Réponse illisible : \"summary\" manque.");
        outcome.page = std::move(page);
    } catch (...) {
        outcome.failure = failureText(std::current_exception());
    }
    co_return outcome;
}

} // namespace

TransactionNotifier::TransactionNotifier(ProviderScope &scope)
    : StateHolder<TransactionState>(TransactionState::initial())
    , m_context(scope.context())
{
    refresh();
}

QCoro::Task<> TransactionNotifier::refresh()
{
    // Each reload takes a new ticket. When reloads 3 and 4 overlap, only the answer of 4 passes
    // the check after the await.
    const quint64 ticket = ++m_refreshTicket;
    setState(state().copyWith({ .isRefreshing = true }));
    // The holder may be destroyed during the await; the QPointer is then null, and nothing touches
    // this afterwards.
    const QPointer<QObject> alive(this);
    PageOutcome outcome = co_await fetchPage(m_context, 1, state(), true);
    if (!alive || ticket != m_refreshTicket)
        co_return;
    if (!outcome.page) {
        setState(state().copyWith({ .isRefreshing = false, .error = outcome.failure }));
        co_return;
    }
    const TransactionState &current = state();
    // Starts from a fresh state: the page's rows, summary and page numbers plus the current
    // filters, with the flags and the error at their defaults.
    TransactionState next;
    next.transactions = std::move(outcome.page->transactions);
    next.summary = *outcome.page->summary;
    next.currentPage = outcome.page->currentPage;
    next.lastPage = outcome.page->lastPage;
    next.filterDateFrom = current.filterDateFrom;
    next.filterDateTo = current.filterDateTo;
    next.dateFilterMode = current.dateFilterMode;
    next.filterType = current.filterType;
    // Marks the rows as replaced, so a loadMore still waiting drops its page.
    ++m_listVersion;
    setState(std::move(next));
}

QCoro::Task<> TransactionNotifier::loadMore()
{
    // For example, currentPage 3 with lastPage 3 asks for nothing more.
    if (state().currentPage >= state().lastPage || state().isLoadingMore)
        co_return;
    setState(state().copyWith({ .isLoadingMore = true }));
    const quint64 version = m_listVersion;
    const QPointer<QObject> alive(this);
    PageOutcome outcome = co_await fetchPage(m_context, state().currentPage + 1, state(), false);
    // A reload replaced the rows meanwhile: this page belonged to the old list.
    if (!alive || version != m_listVersion)
        co_return;
    if (!outcome.page) {
        setState(state().copyWith({ .isLoadingMore = false, .error = outcome.failure }));
        co_return;
    }
    // Copies the current rows and appends the new page after them, keeping the server's order.
    QList<Transaction> rows = state().transactions;
    rows.append(std::move(outcome.page->transactions));
    setState(state().copyWith({
        .transactions = std::move(rows),
        .currentPage = outcome.page->currentPage,
        .lastPage = outcome.page->lastPage,
        .isLoadingMore = false,
    }));
}

QCoro::Task<> TransactionNotifier::applyTypeFilter(TransactionTypeFilter filter)
{
    setState(state().copyWith({ .filterType = filter }));
    co_await refresh();
}

QCoro::Task<> TransactionNotifier::applyDateFilter(
    DateFilterMode mode, std::optional<QDateTime> dateFrom, std::optional<QDateTime> dateTo)
{
    // With neither date given, clearDateFilter is set. With one or both dates given, it is false
    // and the dates are stored as passed.
    setState(state().copyWith({
        .filterDateFrom = dateFrom,
        .filterDateTo = dateTo,
        .dateFilterMode = mode,
        .clearDateFilter = !dateFrom && !dateTo,
    }));
    co_await refresh();
}
