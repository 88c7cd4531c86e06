/*
 * Loads the shop's cancelled transactions into the holder through getCanceledTransactions, passing
 * the list on unchanged and showing loading while the request runs.
 */
#include "providers/notifiers/transaction_canceled_notifier.h"

#include "core/provider_scope.h"
#include "services/transaction/transaction_service.h"

TransactionCanceledNotifier::TransactionCanceledNotifier(ProviderScope &scope)
    : FetchedValueHolder(scope.context())
{
    getAlTransactionsCanceled();
}

QCoro::Task<> TransactionCanceledNotifier::getAlTransactionsCanceled()
{
    co_await fetch(
        &getCanceledTransactions, [](QList<Transaction> list) { return list; },
        WhileFetching::showLoading);
}
