/*
 * Fetches the shop on construction and on each fetchShop, keeping the last shop shown while the
 * request runs and keeping only the shop part of the answer.
 */
#include "providers/notifiers/shop_notifier.h"

#include "core/provider_scope.h"
#include "services/user/shop_service.h"

ShopNotifier::ShopNotifier(ProviderScope &scope)
    : FetchedValueHolder(scope.context())
{
    fetchShop();
}

QCoro::Task<std::optional<Shop>> ShopNotifier::fetchShop()
{
    const std::optional<std::optional<Shop>> fetched = co_await fetch(
        &getUserShopDetails,
        [](ShopWithRoles shop) { return std::optional<Shop>(std::move(shop.shop)); },
        WhileFetching::keepValue);
    // fetch gives nothing on failure, and the extracted value is itself optional, so both cases
    // collapse into one nullopt.
    co_return fetched ? *fetched : std::nullopt;
}
