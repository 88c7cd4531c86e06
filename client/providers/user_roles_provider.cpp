/*
 * Derives the user's roles from shopWithRolesProvider's state and recomputes them whenever that
 * holder changes. userRolesProvider gives the holder through the scope.
 */
#include "providers/user_roles_provider.h"

#include "core/provider_scope.h"
#include "providers/shop_with_roles_provider.h"

namespace
{

QList<Role> rolesOf(const ShopWithRolesNotifier &shop)
{
    const auto &state = shop.state();
    // No value yet, or a value holding no shop, gives an empty list.
    if (!state.hasValue() || !state.value())
        return {};
    return state.value()->roles;
}

} // namespace

UserRolesHolder::UserRolesHolder(ProviderScope &scope)
    : DerivedHolder<QList<Role>>([&shop = shopWithRolesProvider(scope)] { return rolesOf(shop); },
        { &shopWithRolesProvider(scope) })
{
}

UserRolesHolder &userRolesProvider(ProviderScope &scope)
{
    return scope.holder<UserRolesHolder>();
}
