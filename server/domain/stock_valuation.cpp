/*
 * Adds up the sale and purchase value of each article's stock, with the stock clamped at zero.
 * Each article goes into the included or the excluded list, and both lists hold pointers into the
 * caller's vector. Any type other than "product" is skipped without being listed.
 */
#include "domain/stock_valuation.h"

#include <algorithm>

namespace tamsel
{

bool priceMissing(const std::optional<Cents> &price)
{
    return !price || *price == 0;
}

StockValuation valueStock(const std::vector<ProductRecord> &products)
{
    StockValuation valuation;
    for (const ProductRecord &product : products) {
        if (product.type != "product")
            continue;
        if (priceMissing(product.salePrice) || priceMissing(product.purchasePrice)) {
            valuation.excluded.push_back(&product);
            continue;
        }
        // lineAmount rounds each article on its own: 1.5 units at 333 cents adds 500.
        const Milli stock = std::max<Milli>(0, product.stock);
        valuation.saleValue += lineAmount(stock, *product.salePrice);
        valuation.purchaseValue += lineAmount(stock, *product.purchasePrice);
        valuation.included.push_back(&product);
    }
    return valuation;
}

} // namespace tamsel
