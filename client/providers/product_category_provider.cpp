/*
 * Returns the scope's ProdutCategoryNotifier through scope.holder, which creates it on first read.
 */
#include "providers/product_category_provider.h"

#include "core/provider_scope.h"

ProdutCategoryNotifier &productCategoryProvider(ProviderScope &scope)
{
    return scope.holder<ProdutCategoryNotifier>();
}
