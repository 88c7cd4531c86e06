/*
 * Fetches the user's shop together with its roles on construction and on each fetchShopWithRoles,
 * and keeps the last value shown while the request runs.
 */
#include "providers/notifiers/shop_with_roles_notifier.h"

#include "core/provider_scope.h"
#include "services/user/shop_service.h"

ShopWithRolesNotifier::ShopWithRolesNotifier(ProviderScope &scope)
    : FetchedValueHolder(scope.context())
{
    fetchShopWithRoles();
}

QCoro::Task<std::optional<ShopWithRoles>> ShopWithRolesNotifier::fetchShopWithRoles()
{
    const std::optional<std::optional<ShopWithRoles>> fetched = co_await fetch(
        &getUserShopDetails,
        [](ShopWithRoles shop) { return std::optional<ShopWithRoles>(std::move(shop)); },
        WhileFetching::keepValue);
    // The outer optional is empty when the fetch failed; either way the caller receives a single
    // optional.
    co_return fetched ? *fetched : std::nullopt;
}
