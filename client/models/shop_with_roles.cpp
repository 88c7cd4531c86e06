#include "models/shop_with_roles.h"

#include "core/json_read.h"
#include "models/record_list.h"

using namespace JsonRead;

ShopWithRoles ShopWithRoles::fromJson(const nlohmann::json &json)
{
    requireObject(json, "réponse");
    const Json *shop = optObject(json, "shop");
    // Without the shop there is no shop id to work with: the answer is unusable.
    if (!shop)
        throw JsonReadError("Réponse illisible : \"shop\" manque.");
    return { Shop::fromJson(*shop), Records::listAt<Role>(json, "roles") };
}
