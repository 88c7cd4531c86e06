/*
 * Reads a shop's trade category (id, name, description) from its nested object and writes the same
 * three keys back out in that order.
 */
#include "models/shop_category.h"

#include "core/json_read.h"
#include "models/map_form.h"

using namespace JsonRead;

ShopCategory ShopCategory::fromJson(const nlohmann::json &json)
{
    requireObject(json, "catégorie");
    ShopCategory record;
    record.id = optInt(json, "id");
    record.name = optText(json, "name");
    record.description = optText(json, "description");
    return record;
}

nlohmann::ordered_json ShopCategory::toJson() const
{
    MapForm::Map map;
    map["id"] = MapForm::value(id);
    map["name"] = MapForm::value(name);
    map["description"] = MapForm::value(description);
    return map;
}
