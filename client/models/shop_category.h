#pragma once

// The trade category of a shop, nested in the shop record.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct ShopCategory {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> description;

    // Throws JsonReadError when a key holds a value of the wrong type.
    static ShopCategory fromJson(const nlohmann::json &json);
    // "id", "name", "description".
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const ShopCategory &, const ShopCategory &) = default;
};
