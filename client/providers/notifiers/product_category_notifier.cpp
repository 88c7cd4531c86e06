/*
 * Loads the categories when constructed and on every getAllCategories, showing loading meanwhile
 * and keeping the server's list unchanged.
 */
#include "providers/notifiers/product_category_notifier.h"

#include "core/provider_scope.h"
#include "services/product/category_product_service.h"

ProdutCategoryNotifier::ProdutCategoryNotifier(ProviderScope &scope)
    : FetchedValueHolder(scope.context())
{
    getAllCategories();
}

QCoro::Task<> ProdutCategoryNotifier::getAllCategories()
{
    co_await fetch(
        &getCategories, [](QList<ProductCategory> list) { return list; },
        WhileFetching::showLoading);
}
