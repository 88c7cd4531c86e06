/*
 * Starts loading the customers when constructed; each getAllCustomers shows loading, then the
 * server's list unchanged or the failure.
 */
#include "providers/notifiers/customer_notifier.h"

#include "core/provider_scope.h"
#include "services/customer_service.h"

CustomerNotifier::CustomerNotifier(ProviderScope &scope)
    : FetchedValueHolder(scope.context())
{
    getAllCustomers();
}

QCoro::Task<> CustomerNotifier::getAllCustomers()
{
    co_await fetch(
        &getCLients, [](QList<Customer> list) { return list; }, WhileFetching::showLoading);
}
