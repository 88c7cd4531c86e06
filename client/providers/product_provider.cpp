/*
 * Returns the scope's ProductNotifier through scope.holder, which creates it on first read.
 */
#include "providers/product_provider.h"

#include "core/provider_scope.h"

ProductNotifier &productProvider(ProviderScope &scope)
{
    return scope.holder<ProductNotifier>();
}
