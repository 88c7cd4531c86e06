#pragma once

// Reading and writing the catalogue: products with their category and pictures, and the shop's
// product categories.

#include "db/records.h"

#include <QSqlDatabase>

#include <optional>
#include <vector>

namespace tamsel
{

// Every product of the shop, by name, with category and pictures.
std::vector<ProductRecord> loadShopProducts(QSqlDatabase &db, std::int64_t shopId);
// The given products (any order), with category and pictures.
std::vector<ProductRecord> loadProductsByIds(
    QSqlDatabase &db, const std::vector<std::int64_t> &ids);
std::optional<ProductRecord> findProduct(QSqlDatabase &db, std::int64_t shopId, std::int64_t id);

std::vector<CategoryRecord> loadCategories(QSqlDatabase &db, std::int64_t shopId);
std::optional<CategoryRecord> findCategory(QSqlDatabase &db, std::int64_t shopId, std::int64_t id);

struct ProductFields {
    std::optional<std::int64_t> categoryId;
    std::string name;
    std::optional<std::string> description;
    std::string type;
    std::optional<Cents> salePrice;
    std::optional<Cents> purchasePrice;
    Milli stock = 0;
};

std::int64_t insertProduct(
    QSqlDatabase &db, std::int64_t shopId, const ProductFields &fields, const std::string &now);
void updateProduct(
    QSqlDatabase &db, std::int64_t id, const ProductFields &fields, const std::string &now);
// Adds (or, negative, removes) stock; services are left alone.
void moveStock(QSqlDatabase &db, std::int64_t productId, Milli delta, const std::string &now);

std::int64_t insertImage(QSqlDatabase &db, std::int64_t productId, const std::string &fileName,
    const std::string &mediaType, bool primary, const std::string &now);
std::vector<ImageRecord> loadImages(QSqlDatabase &db, const std::vector<std::int64_t> &productIds);

std::int64_t insertCategory(QSqlDatabase &db, std::int64_t shopId, const std::string &name,
    const std::optional<std::string> &description, const std::string &now);

} // namespace tamsel
