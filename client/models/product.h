#pragma once

// An article or a service of the shop's catalogue, as the server delivers it.
//
// Prices are kept as the server wrote them (see JsonRead::amountText): "150.00" stays
// "150.00", 150 gives "150", 150.5 gives "150.5", and an absent or null price is the text "null",
// which the stock tools count as a missing price. A default-built Product has every field absent
// and stands for "no such product".

#include "models/product_category.h"
#include "models/product_image.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct Product {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> description;
    QString price = QStringLiteral("null"); // "sale_price"
    QString purchasePrice = QStringLiteral("null"); // "purchase_price"
    std::optional<QString> type; // "product" or "service"
    std::optional<qint64> stock; // "stock_quantity", in units
    std::optional<qint64> shopId;
    std::optional<ProductCategory> category;
    std::optional<QList<ProductImage>> images; // always a list (maybe empty) once read

    // Throws JsonReadError when any key, nested ones included, holds a value of the wrong type;
    // "slug" must be text or null and is not kept.
    static Product fromJson(const nlohmann::json &json);
    // "id", "name", "description", "type", "price", "purchasePrice", "stock", "shop_id", "slug"
    // (always null: the record keeps no slug), "category" and "images" (maps or null). These
    // keys differ from the ones read: the map form does not read back into the same product.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Product &, const Product &) = default;
};
