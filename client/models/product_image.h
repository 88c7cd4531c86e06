#pragma once

// A picture attached to a product. imageUrl is a path on the server: the screens append it, as
// it is, to the base address reduced to its scheme and host.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct ProductImage {
    std::optional<qint64> id; // used to delete the picture
    std::optional<qint64> productId;
    std::optional<QString> imageUrl;
    std::optional<qint64> isPrimary; // an integer flag, not a boolean

    // Reads "id", "product_id", "media_url", "is_primary"; "media_type" must be text or null
    // and is not kept. Throws JsonReadError on a value of the wrong type.
    static ProductImage fromJson(const nlohmann::json &json);
    // "id", "product_id", "image_url", "isPrimary".
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const ProductImage &, const ProductImage &) = default;
};
