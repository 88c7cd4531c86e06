/*
 * Reads a product category's id, name and description from a server object and writes the same
 * three keys back out, in that order.
 */
#include "models/product_category.h"

#include "core/json_read.h"
#include "models/map_form.h"

using namespace JsonRead;

ProductCategory ProductCategory::fromJson(const nlohmann::json &json)
{
    requireObject(json, "catégorie");
    ProductCategory category;
    category.id = optInt(json, "id");
    category.name = optText(json, "name");
    category.description = optText(json, "description");
    return category;
}

nlohmann::ordered_json ProductCategory::toJson() const
{
    MapForm::Map map;
    map["id"] = MapForm::value(id);
    map["name"] = MapForm::value(name);
    map["description"] = MapForm::value(description);
    return map;
}
