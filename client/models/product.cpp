/*
 * Reads a catalogue product from the server's object, with its nested category and images, and
 * writes it back out as a map whose key names differ.
 */
#include "models/product.h"

#include "core/json_read.h"
#include "models/map_form.h"
#include "models/record_list.h"

using namespace JsonRead;

Product Product::fromJson(const nlohmann::json &json)
{
    requireObject(json, "produit");
    Product product;
    product.id = optInt(json, "id");
    product.name = optText(json, "name");
    product.description = optText(json, "description");
    product.type = optText(json, "type");
    // The server's "sale_price" lands in price, and toJson writes it back under "price", not
    // "sale_price".
    product.price = amountText(json, "sale_price");
    product.purchasePrice = amountText(json, "purchase_price");
    product.stock = optInt(json, "stock_quantity");
    product.shopId = optInt(json, "shop_id");
    (void)optText(json, "slug");
    if (const Json *category = optObject(json, "category"))
        product.category = ProductCategory::fromJson(*category);
    // Absent or null images give an empty list, so images is always set after a successful read.
    product.images = Records::listAt<ProductImage>(json, "images");
    return product;
}

nlohmann::ordered_json Product::toJson() const
{
    MapForm::Map map;
    map["id"] = MapForm::value(id);
    map["name"] = MapForm::value(name);
    map["description"] = MapForm::value(description);
    map["type"] = MapForm::value(type);
    map["price"] = MapForm::value(price);
    map["purchasePrice"] = MapForm::value(purchasePrice);
    map["stock"] = MapForm::value(stock);
    map["shop_id"] = MapForm::value(shopId);
    // The slug is only type-checked on reading and never kept, so it can only be written as null.
    map["slug"] = nullptr;
    map["category"] = MapForm::value(category);
    map["images"] = images ? MapForm::list(*images) : MapForm::Map(nullptr);
    return map;
}
