/*
 * Loads the catalogue when constructed and on each getAllProducts, showing loading meanwhile and
 * passing the list through unchanged.
 */
#include "providers/notifiers/product_notifier.h"

#include "core/provider_scope.h"
#include "services/product/product_service.h"

ProductNotifier::ProductNotifier(ProviderScope &scope)
    : FetchedValueHolder(scope.context())
{
    getAllProducts();
}

QCoro::Task<> ProductNotifier::getAllProducts()
{
    co_await fetch(
        &getProducts, [](QList<Product> list) { return list; }, WhileFetching::showLoading);
}
