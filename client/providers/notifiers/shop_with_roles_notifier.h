#pragma once

// The user's shop with his or her profiles in it, from which userRolesProvider takes the roles.
// Loaded the first time something reads it and again at each sign-in; sign-out leaves it as it is.

#include "models/shop_with_roles.h"
#include "providers/notifiers/fetched_value_holder.h"

#include <QCoro/QCoroTask>

#include <optional>

class ProviderScope;

class ShopWithRolesNotifier : public FetchedValueHolder<std::optional<ShopWithRoles>>
{
public:
    // Starts fetchShopWithRoles at once.
    explicit ShopWithRolesNotifier(ProviderScope &scope);

    // GET /api/shop: ready with the shop and roles and gives them, or failed with the error text
    // and gives nothing. The last value stays shown while the request runs.
    QCoro::Task<std::optional<ShopWithRoles>> fetchShopWithRoles();
};
