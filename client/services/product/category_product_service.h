#pragma once

// The shop's product categories: the list and adding one.

#include "models/product_category.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

struct AppContext;

// GET /api/shops/categories/{shopId}: a JSON list, in the server's order.
QCoro::Task<ApiResponse<QList<ProductCategory>>> getCategories(AppContext &context);

// Form-encoded POST /api/shops/categories with "shop_id" (the stored one), "name", "description".
// On 200: data is the body's "category", message its "message". 404 gives the body's "error",
// 422 its "errors", which must be a text.
QCoro::Task<ApiResponse<ProductCategory>> addProductCategory(
    AppContext &context, QString name, QString description);
