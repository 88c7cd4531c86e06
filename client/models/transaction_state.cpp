/*
 * Builds the transaction list state: a starting state filtered on today, and copies of a state
 * with the given fields replaced.
 */
#include "models/transaction_state.h"

#include <QTime>

TransactionState TransactionState::initial(QDate today)
{
    TransactionState state;
    // Both ends hold today at 00:00, so the list starts limited to the current day.
    const QDateTime midnight(today, QTime(0, 0));
    state.filterDateFrom = midnight;
    state.filterDateTo = midnight;
    return state;
}

TransactionState TransactionState::copyWith(const TransactionStateChanges &changes) const
{
    TransactionState next = *this;
    // The list is replaced whole, so adding a page means passing the old pages together with the
    // new ones.
    if (changes.transactions)
        next.transactions = *changes.transactions;
    next.currentPage = changes.currentPage.value_or(currentPage);
    next.lastPage = changes.lastPage.value_or(lastPage);
    next.isRefreshing = changes.isRefreshing.value_or(isRefreshing);
    next.isLoadingMore = changes.isLoadingMore.value_or(isLoadingMore);
    next.error = changes.error;
    if (changes.clearDateFilter) {
        next.filterDateFrom.reset();
        next.filterDateTo.reset();
    } else {
        // An empty date keeps the old one, so a date goes away only through clearDateFilter.
        if (changes.filterDateFrom)
            next.filterDateFrom = changes.filterDateFrom;
        if (changes.filterDateTo)
            next.filterDateTo = changes.filterDateTo;
    }
    next.dateFilterMode = changes.dateFilterMode.value_or(dateFilterMode);
    next.filterType = changes.filterType.value_or(filterType);
    return next;
}
