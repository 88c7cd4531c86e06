/*
 * Describes GET /api/shop to callService, with no per-status error fields, and decodes a 200 body
 * whole through ShopWithRoles::fromJson.
 */
#include "services/user/shop_service.h"

#include "services/service_call.h"

using namespace Qt::StringLiterals;

QCoro::Task<ApiResponse<ShopWithRoles>> getUserShopDetails(AppContext &context)
{
    return callService<ShopWithRoles>(context,
        {
            .request = [](const Session &) { return ServiceRequest::get(u"/api/shop"_s); },
            .errors = {},
            .decode = [](const nlohmann::json &body) { return ShopWithRoles::fromJson(body); },
        });
}
