#pragma once

// The shop the signed-in user works in, as GET /api/shop gives it under "shop".

#include "models/shop_category.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct Shop {
    std::optional<qint64> id; // stored under "shopId" at sign-in
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> slug; // the shop's public page name
    std::optional<QString> telephone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> logo; // path on the server, relative to the base address
    std::optional<ShopCategory> category;

    // Throws JsonReadError when a key holds a value of the wrong type. The stamp picture
    // ("cachet") must be text or null but is not kept.
    static Shop fromJson(const nlohmann::json &json);
    // "id", "name", "description", "logo", "phone_number", "address", "categorie" (the
    // category's map form or null): the keys differ from the ones read.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Shop &, const Shop &) = default;
};
