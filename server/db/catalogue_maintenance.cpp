/*
 * Repairs a shop's catalogue in two passes over the products returned by loadShopProducts. One
 * pass fills missing prices from transaction history; the other folds each group of duplicates
 * into one product. Both write through the caller's connection and return a report of what
 * changed. Merging wraps each group in its own savepoint, so one failing group does not stop the
 * others from being merged.
 */
#include "db/catalogue_maintenance.h"

#include "db/catalogue_store.h"
#include "db/query.h"
#include "db/write_transaction.h"
#include "domain/duplicate_groups.h"
#include "domain/stock_valuation.h"

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// column and typeCondition are pasted into the SQL text, so they must be fixed strings from this
// file, never input. Only lines of uncancelled transactions with a positive value count, newest
// transaction first, with the line id breaking ties between lines of the same time.
std::optional<Cents> latestPrice(
    QSqlDatabase &db, std::int64_t productId, const QString &column, const QString &typeCondition)
{
    QSqlQuery q = exec(db,
        u"SELECT d."_s + column
            + u" FROM transaction_details d JOIN transactions t "
              "ON t.id = d.transaction_id WHERE d.product_id = ? "
              "AND t.canceled_at IS NULL AND d."_s
            + column + u" > 0 "_s + typeCondition
            + u" ORDER BY t.created_at DESC, d.id DESC LIMIT 1"_s,
        { sqlInt(productId) });
    if (!q.next())
        return std::nullopt;
    return intAt(q, 0);
}

void mergeGroup(QSqlDatabase &db, const std::vector<const ProductRecord *> &group,
    MergedGroup &report, const std::string &now)
{
    // The group's first product is the one kept; its fields are the starting point, and the others
    // only add stock or fill gaps.
    const ProductRecord &kept = *group.front();
    ProductFields fields { kept.categoryId, kept.name, kept.description, kept.type, kept.salePrice,
        kept.purchasePrice, kept.stock };
    std::vector<std::int64_t> others;
    for (std::size_t i = 1; i < group.size(); ++i) {
        const ProductRecord &other = *group[i];
        others.push_back(other.id);
        // Example: stocks of 2000, 500 and 0 give 2500 on the kept product.
        fields.stock += other.stock;
        // A gap takes the value of the first later product that has one, so group order decides
        // which price wins.
        if (priceMissing(fields.salePrice) && !priceMissing(other.salePrice))
            fields.salePrice = other.salePrice;
        if (priceMissing(fields.purchasePrice) && !priceMissing(other.purchasePrice))
            fields.purchasePrice = other.purchasePrice;
        if (!fields.categoryId)
            fields.categoryId = other.categoryId;
        if (!fields.description || fields.description->empty())
            fields.description = other.description;
    }
    const QString list = placeholders(others.size());
    // values holds the kept id first, then the others, matching the leading ? of the UPDATEs
    // below.
    std::vector<QVariant> values { sqlInt(kept.id) };
    for (const std::int64_t id : others)
        values.push_back(sqlInt(id));

    exec(db,
        u"UPDATE transaction_details SET product_id = ? WHERE product_id IN ("_s + list + u")"_s,
        values);
    // Moved pictures lose their primary flag so the kept product cannot end up with two primaries;
    // the next statement names one only if it has none.
    exec(db,
        u"UPDATE product_images SET product_id = ?, is_primary = 0 WHERE product_id IN ("_s + list
            + u")"_s,
        values);
    exec(db,
        u"UPDATE product_images SET is_primary = 1 WHERE id = (SELECT MIN(id) FROM product_images "
        "WHERE product_id = ?) AND NOT EXISTS (SELECT 1 FROM product_images WHERE product_id = ? "
        "AND is_primary = 1)"_s,
        { sqlInt(kept.id), sqlInt(kept.id) });
    // Lines and pictures are repointed before this delete, so none still refer to a removed
    // product; deleted drops the leading kept id.
    std::vector<QVariant> deleted(values.begin() + 1, values.end());
    exec(db, u"DELETE FROM products WHERE id IN ("_s + list + u")"_s, deleted);
    // Written last, so the summed stock and filled gaps land once on the kept row; its slug is
    // rebuilt from the name.
    updateProduct(db, kept.id, fields, now);

    report.name = kept.name;
    report.keptId = kept.id;
    report.deletedIds = others;
    report.mergedStock = fields.stock;
}

} // namespace

PriceFixReport fixMissingPrices(QSqlDatabase &db, std::int64_t shopId, const std::string &now)
{
    PriceFixReport report;
    for (const ProductRecord &product : loadShopProducts(db, shopId)) {
        ++report.scanned;
        // Only type product is checked for a purchase price; services are judged on their sale
        // price alone.
        const bool checksPurchase = product.type == "product";
        std::optional<Cents> sale = product.salePrice;
        std::optional<Cents> purchase = product.purchasePrice;
        bool changed = false;
        if (priceMissing(sale)) {
            if (const auto found
                = latestPrice(db, product.id, u"unit_price"_s, u"AND t.type = 'sale'"_s)) {
                sale = found;
                changed = true;
            }
        }
        if (checksPurchase && priceMissing(purchase)) {
            std::optional<Cents> found
                = latestPrice(db, product.id, u"unit_price"_s, u"AND t.type = 'purchase'"_s);
            // Falls back to the purchase_price recorded on any line, whatever the transaction
            // type.
            if (!found)
                found = latestPrice(db, product.id, u"purchase_price"_s, QString());
            if (found) {
                purchase = found;
                changed = true;
            }
        }
        // Both prices are rewritten together, but only when at least one was found, so untouched
        // products keep their updated_at.
        if (changed) {
            exec(db,
                u"UPDATE products SET sale_price = ?, purchase_price = ?, updated_at = ? "
                "WHERE id = ?"_s,
                { sqlOptInt(sale), sqlOptInt(purchase), sqlText(now), sqlInt(product.id) });
            report.fixed.push_back(product.id);
        }
        // Classified after any price was filled in, so the lists hold what is still missing; a
        // product missing nothing is in none of them.
        const bool saleMissing = priceMissing(sale);
        const bool purchaseMissing = checksPurchase && priceMissing(purchase);
        if (saleMissing && purchaseMissing)
            report.missingBoth.push_back(product.id);
        else if (purchaseMissing)
            report.missingPurchaseOnly.push_back(product.id);
        else if (saleMissing)
            report.missingSaleOnly.push_back(product.id);
    }
    return report;
}

MergeReport mergeDuplicates(QSqlDatabase &db, std::int64_t shopId, const std::string &now)
{
    MergeReport report;
    const std::vector<ProductRecord> products = loadShopProducts(db, shopId);
    int index = 0;
    for (const auto &group : duplicateGroups(products)) {
        MergedGroup merged;
        try {
            // The counter gives each group its own savepoint name, for example merge_group_1 and
            // then merge_group_2.
            Savepoint savepoint(db, u"merge_group_%1"_s.arg(++index));
            mergeGroup(db, group, merged, now);
            // Reached only if mergeGroup returns; a SqlError skips it, and the group is reported
            // as an error while the loop goes on.
            savepoint.release();
            report.groups.push_back(std::move(merged));
        } catch (const SqlError &) {
            report.errors.push_back(
                "Les doublons de « " + group.front()->name + " » n'ont pas pu être fusionnés.");
        }
    }
    return report;
}

} // namespace tamsel
