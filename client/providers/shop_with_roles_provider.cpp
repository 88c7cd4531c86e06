/*
 * Returns the scope's ShopWithRolesNotifier through scope.holder, which creates it on first read.
 */
#include "providers/shop_with_roles_provider.h"

#include "core/provider_scope.h"

ShopWithRolesNotifier &shopWithRolesProvider(ProviderScope &scope)
{
    return scope.holder<ShopWithRolesNotifier>();
}
