/*
 * Returns the scope's ShopNotifier through scope.holder, which creates it on first read.
 */
#include "providers/shop_provider.h"

#include "core/provider_scope.h"

ShopNotifier &shopProvider(ProviderScope &scope)
{
    return scope.holder<ShopNotifier>();
}
