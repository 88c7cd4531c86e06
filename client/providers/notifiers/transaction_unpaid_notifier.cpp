/*
 * Loads the shop's unpaid transactions into the holder through getTransactionsUnpaid, passing the
 * list on unchanged and showing loading while the request runs.
 */
#include "providers/notifiers/transaction_unpaid_notifier.h"

#include "core/provider_scope.h"
#include "services/transaction/transaction_service.h"

TransactionUnpaidNotifier::TransactionUnpaidNotifier(ProviderScope &scope)
    : FetchedValueHolder(scope.context())
{
    getAlTransactionsUnpaid();
}

QCoro::Task<> TransactionUnpaidNotifier::getAlTransactionsUnpaid()
{
    co_await fetch(
        &getTransactionsUnpaid, [](QList<Transaction> list) { return list; },
        WhileFetching::showLoading);
}
