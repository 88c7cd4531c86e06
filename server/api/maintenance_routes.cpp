// Catalogue clean-up tools (rules in db/catalogue_maintenance.h). Both apply their changes.
//
// POST /api/products/fix-missing-prices  form "shop_id"; manager only
//   200 {"message", "dry_run": false, "auto_fix": true, "total_products_scanned",
//        "fixed_automatically", "needs_manual_fix", "fixed", "missing_both",
//        "missing_purchase_only", "missing_sale_only"} (lists of Product)
// POST /api/products/fix-duplicates      form "shop_id"; manager only
//   200 {"message", "groups_found", "dry_run": false, "report": [{"name", "kept_id",
//        "deleted_ids", "merged_stock_total"}], "errors": [text]}

#include "api/record_json.h"
#include "api/routes.h"
#include "db/catalogue_maintenance.h"
#include "db/catalogue_store.h"
#include "db/write_transaction.h"
#include "domain/timestamps.h"

#include <unordered_map>

namespace tamsel
{

namespace
{

// Builds a JSON array of products in the order of the given ids, looking each one up in the map;
// an id with no entry in the map is skipped, so the array can be shorter than the id list.
nlohmann::json productsJson(const std::vector<std::int64_t> &ids,
    const std::unordered_map<std::int64_t, const ProductRecord *> &byId)
{
    nlohmann::json list = nlohmann::json::array();
    for (const std::int64_t id : ids) {
        const auto it = byId.find(id);
        if (it != byId.end())
            list.push_back(productJson(*it->second));
    }
    return list;
}

// Runs the price fix and commits it in one write transaction, then reloads the shop's products so
// every list in the reply shows each product as stored after the fix.
void fixPrices(RequestContext &ctx)
{
    ctx.checkBodyShop(ctx.body());
    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    const PriceFixReport report
        = fixMissingPrices(tx.db(), ctx.caller.shopId, storedTime(ctx.app.clock.now()));
    tx.commit();
    // The cached catalogue is dropped only when at least one product was changed; a scan that
    // fixed nothing leaves the cache as it is.
    if (!report.fixed.empty())
        ctx.app.catalogue.invalidate(ctx.caller.shopId);

    // Read on the plain connection after the commit; byId keeps pointers into this vector, so the
    // vector must stay alive and unchanged while the map is used.
    const std::vector<ProductRecord> products = loadShopProducts(db, ctx.caller.shopId);
    std::unordered_map<std::int64_t, const ProductRecord *> byId;
    for (const ProductRecord &p : products)
        byId.emplace(p.id, &p);
    // Products still needing a hand fix are the three lists added up, e.g. 2 missing both prices,
    // 1 missing only the purchase price and 3 missing only the sale price give 6.
    const std::size_t manual = report.missingBoth.size() + report.missingPurchaseOnly.size()
        + report.missingSaleOnly.size();
    // With 10 scanned, 4 fixed and 6 manual the message reads "10 produit(s) analysé(s) : 4
    // complété(s) automatiquement, 6 à compléter à la main."
    const std::string message = std::to_string(report.scanned)
        + " produit(s) analysé(s) : " + std::to_string(report.fixed.size())
        + " complété(s) automatiquement, " + std::to_string(manual) + " à compléter à la main.";
    ctx.reply({ { "message", message }, { "dry_run", false }, { "auto_fix", true },
        { "total_products_scanned", report.scanned },
        { "fixed_automatically", report.fixed.size() }, { "needs_manual_fix", manual },
        { "fixed", productsJson(report.fixed, byId) },
        { "missing_both", productsJson(report.missingBoth, byId) },
        { "missing_purchase_only", productsJson(report.missingPurchaseOnly, byId) },
        { "missing_sale_only", productsJson(report.missingSaleOnly, byId) } });
}

// Merges duplicate products in one write transaction and, unlike the price fix, always invalidates
// the shop's cached catalogue after the commit, whether or not any group was merged.
void mergeProducts(RequestContext &ctx)
{
    ctx.checkBodyShop(ctx.body());
    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    const MergeReport report
        = mergeDuplicates(tx.db(), ctx.caller.shopId, storedTime(ctx.app.clock.now()));
    tx.commit();
    ctx.app.catalogue.invalidate(ctx.caller.shopId);

    nlohmann::json groups = nlohmann::json::array();
    // Total of deleted products over all groups, e.g. one group deleting 2 ids and another
    // deleting 1 gives 3.
    std::size_t deleted = 0;
    for (const MergedGroup &group : report.groups) {
        deleted += group.deletedIds.size();
        groups.push_back({ { "name", group.name }, { "kept_id", group.keptId },
            { "deleted_ids", group.deletedIds },
            { "merged_stock_total", wholeUnits(group.mergedStock) } });
    }
    // The "no duplicate" text is used only when there are neither merged groups nor errors; errors
    // alone give "0 groupe(s) de doublons fusionné(s), 0 produit(s) supprimé(s)."
    const std::string message = report.groups.empty() && report.errors.empty()
        ? "Aucun doublon trouvé : chaque produit a un nom unique."
        : std::to_string(report.groups.size()) + " groupe(s) de doublons fusionné(s), "
            + std::to_string(deleted) + " produit(s) supprimé(s).";
    // groups_found counts each error entry as well as each merged group, so it can be larger than
    // the length of "report".
    ctx.reply(
        { { "message", message }, { "groups_found", report.groups.size() + report.errors.size() },
            { "dry_run", false }, { "report", std::move(groups) }, { "errors", report.errors } });
}

} // namespace

// Both clean-up operations are POST routes open to managers only.
void registerMaintenanceRoutes(Router &router)
{
    router.post("/api/products/fix-missing-prices", Access::Manager, fixPrices);
    router.post("/api/products/fix-duplicates", Access::Manager, mergeProducts);
}

} // namespace tamsel
