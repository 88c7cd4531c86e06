#pragma once

// Adding pictures to a product and deleting one.

#include "models/product_image.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <variant>

struct AppContext;

// Multipart POST /api/products/addImages: "productId" and "shopId" (the stored one), then each
// file (local paths, in order) as a part "media[]" of type application/octet-stream. On 200:
// data is the body's "images" list, message its "message".
QCoro::Task<ApiResponse<QList<ProductImage>>> creatProductImages(
    AppContext &context, qint64 productId, QStringList files);

// DELETE /api/products/images/{imageId}. On 200: message. 404 gives the body's "error", 422 its
// "errors", which must be a text (a map of field messages is unreadable).
QCoro::Task<ApiResponse<std::monostate>> deleteProductImage(AppContext &context, qint64 imageId);
