// Stock valuation (rules in domain/stock_valuation.h).
//
// GET /api/shop/{shopId}/valuation  manager only
//   200 {"valuation": {"stock_sale_value", "stock_purchase_value", "potential_profit" (decimal
//        texts), "total_products_included", "total_products_excluded",
//        "excluded_products": [Product]}}

#include "api/record_json.h"
#include "api/routes.h"
#include "db/catalogue_store.h"
#include "domain/stock_valuation.h"

namespace tamsel
{

// Manager-only route. valueStock splits the shop's products into included and excluded, and the
// excluded list holds pointers that are read here while products is still in scope. Money values
// are sent as formatCents text, not as JSON numbers.
void registerValuationRoutes(Router &router)
{
    router.get(R"(/api/shop/(\d+)/valuation)", Access::Manager, [](RequestContext &ctx) {
        const std::int64_t shopId = ctx.pathId(1, "Boutique introuvable.");
        ctx.requireOwnShop(shopId);
        QSqlDatabase db = ctx.db();
        const std::vector<ProductRecord> products = loadShopProducts(db, shopId);
        const StockValuation valuation = valueStock(products);
        nlohmann::json excluded = nlohmann::json::array();
        for (const ProductRecord *product : valuation.excluded)
            excluded.push_back(productJson(*product));
        ctx.reply({ { "valuation",
            { { "stock_sale_value", formatCents(valuation.saleValue) },
                { "stock_purchase_value", formatCents(valuation.purchaseValue) },
                { "potential_profit", formatCents(valuation.potentialProfit()) },
                { "total_products_included", valuation.included.size() },
                { "total_products_excluded", valuation.excluded.size() },
                { "excluded_products", std::move(excluded) } } } });
    });
}

} // namespace tamsel
