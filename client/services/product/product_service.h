#pragma once

// Listing, creating and updating the shop's products.

#include "models/product.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

struct AppContext;

// GET /api/products/{shopId}: the whole catalogue in one answer, a JSON list, in the server's
// order. One element of the wrong form refuses the whole list.
QCoro::Task<ApiResponse<QList<Product>>> getProducts(AppContext &context);

// Multipart POST /api/products. Text fields in this order: "category_id", "shop_id" (the stored
// one), "name", "description", "type" ("product" or "service"), "sale_price", "purchase_price"
// (amount texts, 1500 -> "1500.0"), "stock_quantity"; then each file of files (local paths, in
// the order chosen) as a part "media[]" of type application/octet-stream named after the file.
// On 200: data is the body's "product", message its "message".
QCoro::Task<ApiResponse<Product>> creatProduct(AppContext &context, qint64 categoryId, QString name,
    QString description, QString type, qint64 stock, QStringList files, double salePrice,
    double purchasePrice);

// PUT /api/products/{id} with a JSON body of texts only, in this order: "category_id", "name",
// "description", "sale_price", "purchase_price" (amount texts), "stock_quantity", "type"; no
// "Accept" header. On 200: data is the body's "product", message its "message". 400 and 404
// give the body's "message".
QCoro::Task<ApiResponse<Product>> updateProducts(AppContext &context, qint64 id, qint64 categoryId,
    QString name, QString description, QString type, qint64 stock, double salePrice,
    double purchasePrice);
