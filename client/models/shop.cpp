/*
 * Reads the user's shop from the server object, with its nested trade category, and writes a
 * narrower map form under partly renamed keys.
 */
#include "models/shop.h"

#include "core/json_read.h"
#include "models/map_form.h"

using namespace JsonRead;

Shop Shop::fromJson(const nlohmann::json &json)
{
    requireObject(json, "boutique");
    Shop shop;
    shop.id = optInt(json, "id");
    shop.name = optText(json, "name");
    shop.description = optText(json, "description");
    shop.slug = optText(json, "slug");
    shop.telephone = optText(json, "telephone");
    shop.email = optText(json, "email");
    shop.address = optText(json, "address");
    shop.logo = optText(json, "logo");
    (void)optText(json, "cachet");
    // A null or absent category leaves category empty, which toJson writes as null under
    // "categorie".
    if (const Json *category = optObject(json, "category"))
        shop.category = ShopCategory::fromJson(*category);
    return shop;
}

nlohmann::ordered_json Shop::toJson() const
{
    MapForm::Map map;
    map["id"] = MapForm::value(id);
    map["name"] = MapForm::value(name);
    map["description"] = MapForm::value(description);
    map["logo"] = MapForm::value(logo);
    // telephone is written as "phone_number"; slug and email are read but never written.
    map["phone_number"] = MapForm::value(telephone);
    map["address"] = MapForm::value(address);
    map["categorie"] = MapForm::value(category);
    return map;
}
