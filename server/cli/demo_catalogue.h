#pragma once

// What the demonstration shop sells, buys and serves. Every name is an ordinary word of the
// trade: no company or brand.

#include "domain/money.h"

#include <optional>
#include <string>
#include <vector>

namespace tamsel
{

struct DemoProduct {
    std::string name;
    std::string description;
    std::optional<Cents> salePrice; // missing on purpose for a few products
    std::optional<Cents> purchasePrice;
    std::int64_t stock; // units on the shelf today
    bool service = false;
    Cents historyPrice = 0; // the price sales were made at when the sale price is missing
};

struct DemoCategory {
    std::string name;
    std::string description;
    unsigned colour; // 0xRRGGBB
    std::vector<DemoProduct> products;
};

const std::vector<DemoCategory> &demoCatalogue();
const std::vector<std::pair<std::string, std::string>> &demoCustomers(); // name, telephone

} // namespace tamsel
