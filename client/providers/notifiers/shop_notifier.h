#pragma once

// The user's shop alone, for the shop details screen (reloaded after a logo upload).

#include "models/shop.h"
#include "providers/notifiers/fetched_value_holder.h"

#include <QCoro/QCoroTask>

#include <optional>

class ProviderScope;

class ShopNotifier : public FetchedValueHolder<std::optional<Shop>>
{
public:
    // Starts fetchShop at once.
    explicit ShopNotifier(ProviderScope &scope);

    // GET /api/shop: ready with the shop part of the answer and gives it, or failed with the error
    // text and gives nothing. The last shop stays shown while the request runs.
    QCoro::Task<std::optional<Shop>> fetchShop();
};
