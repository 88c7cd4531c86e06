#pragma once

// A profile held by the user in the shop ("Gestionnaire", "Caissier"...); hasRole compares its
// name.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct Role {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> description;

    // Throws JsonReadError when a key holds a value of the wrong type.
    static Role fromJson(const nlohmann::json &json);
    // "id", "name", "description".
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Role &, const Role &) = default;
};
