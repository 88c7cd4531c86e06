#pragma once

// What the stock is worth.
//
// Only articles are valued (a service has no stock). An article is valued when both its prices
// are present — not missing and not zero — and is otherwise listed as excluded so the manager can
// complete it. A stock below zero (sold before it was recorded as bought) counts as none.

#include "db/records.h"

#include <vector>

namespace tamsel
{

bool priceMissing(const std::optional<Cents> &price);

struct StockValuation {
    Cents saleValue = 0;
    Cents purchaseValue = 0;
    std::vector<const ProductRecord *> included;
    std::vector<const ProductRecord *> excluded;

    Cents potentialProfit() const { return saleValue - purchaseValue; }
};

StockValuation valueStock(const std::vector<ProductRecord> &products);

} // namespace tamsel
