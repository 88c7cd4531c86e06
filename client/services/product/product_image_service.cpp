/*
 * Uploads pictures for a product and deletes one, both through callService. The upload builds a
 * multipart request whose text fields carry the product id and the stored shop id, and whose file
 * parts come from local paths. Deleting needs only the image id in the path and reads back just
 * the message.
 */
#include "services/product/product_image_service.h"

#include "services/answer_fields.h"
#include "services/service_call.h"

using namespace Qt::StringLiterals;

QCoro::Task<ApiResponse<QList<ProductImage>>> creatProductImages(
    AppContext &context, qint64 productId, QStringList files)
{
    return callService<QList<ProductImage>>(context,
        {
            .request =
                [productId, files](const Session &session) {
                    QList<FilePart> parts;
                    // Each path becomes its own part named media[], in list order. An empty list
                    // sends only the two text fields.
                    for (const QString &path : files)
                        parts.append({ u"media[]"_s, path });
                    ServiceRequest request
                        = ServiceRequest::withMultipart("POST", u"/api/products/addImages"_s,
                            {
                                { u"productId"_s, QString::number(productId) },
                                { u"shopId"_s, QString::number(session.shopId()) },
                            },
                            parts);
                    request.forceUtf8 = true;
                    return request;
                },
            .errors = {},
            .decode =
                [](const nlohmann::json &body) {
                    // A 200 answer without an "images" list is refused as unreadable rather than
                    // read as no pictures.
                    return AnswerFields::listAt<ProductImage>(body, "images");
                },
            .readsMessage = true,
        });
}

// The data type is std::monostate and decode is empty, so a success carries only the message.
QCoro::Task<ApiResponse<std::monostate>> deleteProductImage(AppContext &context, qint64 imageId)
{
    return callService<std::monostate>(context,
        {
            .request =
                [imageId](const Session &) {
                    // The session is unused because the image id alone names the resource; id 42
                    // gives /api/products/images/42.
                    return ServiceRequest::del(u"/api/products/images/%1"_s.arg(imageId));
                },
            .errors
            = { { 404, ErrorSource::field("error") }, { 422, ErrorSource::field("errors") } },
            .decode = {},
            .readsMessage = true,
        });
}
