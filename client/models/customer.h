#pragma once

// One of the shop's customers, from the customer list or nested in a transaction.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct Customer {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> telephone;

    // Reads "id", "name", "telephone"; "shop_id" must be an integer or null, "city" and
    // "address" text or null, and none of the three is kept. Throws JsonReadError on a value of
    // the wrong type.
    static Customer fromJson(const nlohmann::json &json);

    friend bool operator==(const Customer &, const Customer &) = default;
};
