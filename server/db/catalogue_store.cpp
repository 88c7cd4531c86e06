/*
 * Reads and writes products, their categories and their pictures. Readers first load bare product
 * rows, then fetch the categories and pictures these refer to in separate queries, and
 * attachRelations joins them in memory by id. Lookups by a list of ids go through forEachIdChunk,
 * running one IN query per batch of bound values. Writers take the caller's timestamp and derive
 * each product slug from its name with slugify.
 */
#include "db/catalogue_store.h"

#include "db/query.h"
#include "domain/slug.h"

#include <algorithm>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// productAt reads these by position, so the list and the reader must change together.
const QString kProductColumns
    = u"p.id, p.shop_id, p.category_id, p.name, p.description, p.slug, p.type, p.sale_price, "
      "p.purchase_price, p.stock_milli, p.created_at, p.updated_at"_s;

// A NULL price or category stays empty here; stock_milli is read into stock.
ProductRecord productAt(const QSqlQuery &q)
{
    ProductRecord p;
    p.id = intAt(q, 0);
    p.shopId = intAt(q, 1);
    p.categoryId = optIntAt(q, 2);
    p.name = textAt(q, 3);
    p.description = optTextAt(q, 4);
    p.slug = textAt(q, 5);
    p.type = textAt(q, 6);
    p.salePrice = optIntAt(q, 7);
    p.purchasePrice = optIntAt(q, 8);
    p.stock = intAt(q, 9);
    p.createdAt = textAt(q, 10);
    p.updatedAt = textAt(q, 11);
    return p;
}

CategoryRecord categoryAt(const QSqlQuery &q)
{
    return CategoryRecord { intAt(q, 0), intAt(q, 1), textAt(q, 2), optTextAt(q, 3) };
}

ImageRecord imageAt(const QSqlQuery &q)
{
    return ImageRecord { intAt(q, 0), intAt(q, 1), textAt(q, 2), textAt(q, 3), intAt(q, 4) != 0 };
}

std::vector<CategoryRecord> loadCategoriesByIds(
    QSqlDatabase &db, const std::vector<std::int64_t> &ids)
{
    std::vector<CategoryRecord> categories;
    // Results from all batches are appended in query order; an id with no row simply adds nothing.
    forEachIdChunk(ids, [&](const std::vector<QVariant> &values) {
        QSqlQuery q = exec(db,
            u"SELECT id, shop_id, name, description FROM categories WHERE id IN ("_s
                + placeholders(values.size()) + u")"_s,
            values);
        while (q.next())
            categories.push_back(categoryAt(q));
    });
    return categories;
}

// Completes products with their category and pictures.
void attachRelations(std::vector<ProductRecord> &products,
    const std::vector<CategoryRecord> &categories, const std::vector<ImageRecord> &images)
{
    // Pointers into categories and products are held only during this call; products is not
    // resized here, so they stay valid.
    std::unordered_map<std::int64_t, const CategoryRecord *> categoryById;
    for (const CategoryRecord &c : categories)
        categoryById.emplace(c.id, &c);
    std::unordered_map<std::int64_t, ProductRecord *> productById;
    for (ProductRecord &p : products) {
        productById.emplace(p.id, &p);
        if (p.categoryId) {
            const auto it = categoryById.find(*p.categoryId);
            // A category id with no loaded category leaves p.category unset rather than failing.
            if (it != categoryById.end())
                p.category = *it->second;
        }
    }
    // Pictures keep their input order, so the primary-first sorting of the queries carries into
    // each product; a picture of a product not in the list is dropped.
    for (const ImageRecord &image : images) {
        const auto it = productById.find(image.productId);
        if (it != productById.end())
            it->second->images.push_back(image);
    }
}

std::vector<std::int64_t> distinctCategoryIds(const std::vector<ProductRecord> &products)
{
    std::vector<std::int64_t> ids;
    for (const ProductRecord &p : products) {
        if (p.categoryId)
            ids.push_back(*p.categoryId);
    }
    // Example: ids 3, 1, 3 become 1, 3, so no category is fetched twice.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

std::vector<ProductRecord> loadShopProducts(QSqlDatabase &db, std::int64_t shopId)
{
    std::vector<ProductRecord> products;
    {
        // Sorted by name ignoring case, with the id breaking ties between equal names.
        QSqlQuery q = exec(db,
            u"SELECT "_s + kProductColumns
                + u" FROM products p WHERE p.shop_id = ? "
                  "ORDER BY p.name COLLATE NOCASE, p.id"_s,
            { sqlInt(shopId) });
        while (q.next())
            products.push_back(productAt(q));
    }
    std::vector<ImageRecord> images;
    {
        // The join limits pictures to this shop's products; primary pictures come first.
        QSqlQuery q
            = exec(db, uR"(SELECT i.id, i.product_id, i.file_name, i.media_type, i.is_primary
                               FROM product_images i JOIN products p ON p.id = i.product_id
                               WHERE p.shop_id = ? ORDER BY i.is_primary DESC, i.id)"_s,
                { sqlInt(shopId) });
        while (q.next())
            images.push_back(imageAt(q));
    }
    // All of the shop's categories are loaded, not only those its products use; attachRelations
    // ignores the unused ones.
    attachRelations(products, loadCategories(db, shopId), images);
    return products;
}

std::vector<ProductRecord> loadProductsByIds(QSqlDatabase &db, const std::vector<std::int64_t> &ids)
{
    std::vector<ProductRecord> products;
    forEachIdChunk(ids, [&](const std::vector<QVariant> &values) {
        QSqlQuery q = exec(db,
            u"SELECT "_s + kProductColumns + u" FROM products p WHERE p.id IN ("_s
                + placeholders(values.size()) + u")"_s,
            values);
        while (q.next())
            products.push_back(productAt(q));
    });
    // Only ids that actually matched a product row are used for the picture lookup.
    std::vector<std::int64_t> productIds;
    for (const ProductRecord &p : products)
        productIds.push_back(p.id);
    attachRelations(products, loadCategoriesByIds(db, distinctCategoryIds(products)),
        loadImages(db, productIds));
    return products;
}

std::optional<ProductRecord> findProduct(QSqlDatabase &db, std::int64_t shopId, std::int64_t id)
{
    // The shop check comes after the load, so a product of another shop reads as not found, the
    // same as a missing id.
    std::vector<ProductRecord> found = loadProductsByIds(db, { id });
    if (found.empty() || found.front().shopId != shopId)
        return std::nullopt;
    return std::move(found.front());
}

std::vector<CategoryRecord> loadCategories(QSqlDatabase &db, std::int64_t shopId)
{
    std::vector<CategoryRecord> categories;
    QSqlQuery q = exec(db,
        u"SELECT id, shop_id, name, description FROM categories WHERE shop_id = ? "
        "ORDER BY name COLLATE NOCASE, id"_s,
        { sqlInt(shopId) });
    while (q.next())
        categories.push_back(categoryAt(q));
    return categories;
}

std::optional<CategoryRecord> findCategory(QSqlDatabase &db, std::int64_t shopId, std::int64_t id)
{
    // Filtering on shop_id as well keeps a category of another shop from being found by its id.
    QSqlQuery q = exec(db,
        u"SELECT id, shop_id, name, description FROM categories "
        "WHERE id = ? AND shop_id = ?"_s,
        { sqlInt(id), sqlInt(shopId) });
    if (!q.next())
        return std::nullopt;
    return categoryAt(q);
}

std::vector<ImageRecord> loadImages(QSqlDatabase &db, const std::vector<std::int64_t> &productIds)
{
    std::vector<ImageRecord> images;
    forEachIdChunk(productIds, [&](const std::vector<QVariant> &values) {
        // Within each batch, primary pictures come first, then by id.
        QSqlQuery q = exec(db,
            u"SELECT id, product_id, file_name, media_type, is_primary "
            "FROM product_images WHERE product_id IN ("_s
                + placeholders(values.size()) + u") ORDER BY is_primary DESC, id"_s,
            values);
        while (q.next())
            images.push_back(imageAt(q));
    });
    return images;
}

std::int64_t insertProduct(
    QSqlDatabase &db, std::int64_t shopId, const ProductFields &fields, const std::string &now)
{
    // The slug is slugify(name) with no check against other products, unlike the numbered shop
    // slugs.
    QSqlQuery q
        = exec(db, uR"(INSERT INTO products (shop_id, category_id, name, description, slug, type,
                               sale_price, purchase_price, stock_milli, created_at, updated_at)
                           VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"_s,
            { sqlInt(shopId), sqlOptInt(fields.categoryId), sqlText(fields.name),
                sqlOptText(fields.description), sqlText(slugify(fields.name)), sqlText(fields.type),
                sqlOptInt(fields.salePrice), sqlOptInt(fields.purchasePrice), sqlInt(fields.stock),
                sqlText(now), sqlText(now) });
    return insertedId(q);
}

void updateProduct(
    QSqlDatabase &db, std::int64_t id, const ProductFields &fields, const std::string &now)
{
    // Every field is overwritten, so callers must pass the full product; the slug follows any
    // rename.
    exec(db, uR"(UPDATE products SET category_id = ?, name = ?, description = ?, slug = ?, type = ?,
                 sale_price = ?, purchase_price = ?, stock_milli = ?, updated_at = ?
             WHERE id = ?)"_s,
        { sqlOptInt(fields.categoryId), sqlText(fields.name), sqlOptText(fields.description),
            sqlText(slugify(fields.name)), sqlText(fields.type), sqlOptInt(fields.salePrice),
            sqlOptInt(fields.purchasePrice), sqlInt(fields.stock), sqlText(now), sqlInt(id) });
}

void moveStock(QSqlDatabase &db, std::int64_t productId, Milli delta, const std::string &now)
{
    // The addition happens inside the UPDATE rather than by reading and writing back the stock.
    // Example: a delta of -1500 on 4000 leaves 2500. The type filter makes the call change nothing
    // for services.
    exec(db,
        u"UPDATE products SET stock_milli = stock_milli + ?, updated_at = ? "
        "WHERE id = ? AND type = 'product'"_s,
        { sqlInt(delta), sqlText(now), sqlInt(productId) });
}

std::int64_t insertImage(QSqlDatabase &db, std::int64_t productId, const std::string &fileName,
    const std::string &mediaType, bool primary, const std::string &now)
{
    // primary is stored as 1 or 0 as given; other pictures of the product keep their flags.
    QSqlQuery q = exec(db,
        u"INSERT INTO product_images (product_id, file_name, media_type, is_primary, "
        "created_at) VALUES (?, ?, ?, ?, ?)"_s,
        { sqlInt(productId), sqlText(fileName), sqlText(mediaType), sqlInt(primary ? 1 : 0),
            sqlText(now) });
    return insertedId(q);
}

std::int64_t insertCategory(QSqlDatabase &db, std::int64_t shopId, const std::string &name,
    const std::optional<std::string> &description, const std::string &now)
{
    // The name is inserted as given; no check for an existing category of the same name is made
    // here.
    QSqlQuery q = exec(db,
        u"INSERT INTO categories (shop_id, name, description, created_at) "
        "VALUES (?, ?, ?, ?)"_s,
        { sqlInt(shopId), sqlText(name), sqlOptText(description), sqlText(now) });
    return insertedId(q);
}

} // namespace tamsel
