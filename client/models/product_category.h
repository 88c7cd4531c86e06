#pragma once

// A named group of the shop's products.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct ProductCategory {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> description;

    // Throws JsonReadError when a key holds a value of the wrong type.
    static ProductCategory fromJson(const nlohmann::json &json);
    // "id", "name", "description".
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const ProductCategory &, const ProductCategory &) = default;
};
