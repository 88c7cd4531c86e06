#pragma once

// Loading the shop the signed-in user works in, with his or her profiles in it.

#include "models/shop_with_roles.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>

struct AppContext;

// GET /api/shop: the shop the server links to the token (no shop id is sent). On 200: data is
// the ShopWithRoles read from { "shop", "roles" }.
QCoro::Task<ApiResponse<ShopWithRoles>> getUserShopDetails(AppContext &context);
