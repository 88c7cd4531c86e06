#pragma once

// The answer of GET /api/shop: the user's shop and the profiles he or she holds in it.

#include "models/role.h"
#include "models/shop.h"

#include <QList>

#include <nlohmann/json.hpp>

struct ShopWithRoles {
    Shop shop;
    QList<Role> roles;

    // Reads { "shop": { ... }, "roles": [ ... ] }. A missing shop, or a value of the wrong type
    // anywhere, throws JsonReadError; absent or null roles give no role (no manager control).
    static ShopWithRoles fromJson(const nlohmann::json &json);

    friend bool operator==(const ShopWithRoles &, const ShopWithRoles &) = default;
};
