/*
 * Reads a picture attached to a product from the server object and writes it back out under partly
 * different keys.
 */
#include "models/product_image.h"

#include "core/json_read.h"
#include "models/map_form.h"

using namespace JsonRead;

ProductImage ProductImage::fromJson(const nlohmann::json &json)
{
    requireObject(json, "image");
    ProductImage image;
    image.id = optInt(json, "id");
    image.productId = optInt(json, "product_id");
    (void)optText(json, "media_type");
    // The server's "media_url" becomes imageUrl, which the map form writes as "image_url".
    image.imageUrl = optText(json, "media_url");
    // is_primary stays an integer flag; the map form writes it under "isPrimary".
    image.isPrimary = optInt(json, "is_primary");
    return image;
}

nlohmann::ordered_json ProductImage::toJson() const
{
    MapForm::Map map;
    map["id"] = MapForm::value(id);
    map["product_id"] = MapForm::value(productId);
    map["image_url"] = MapForm::value(imageUrl);
    map["isPrimary"] = MapForm::value(isPrimary);
    return map;
}
