/*
 * Lists, creates and updates products through callService. Creation sends a multipart form with
 * the fields and the picture files, while updating sends a JSON body to the product's own path.
 * Both decode the "product" record with productOf and read the success message. Only the list and
 * creation use the stored shop id; the update body does not carry it.
 */
#include "services/product/product_service.h"

#include "services/answer_fields.h"
#include "services/service_call.h"

using namespace Qt::StringLiterals;

namespace
{

// Shared by creation and update: a 200 answer without a "product" object is refused as unreadable.
Product productOf(const nlohmann::json &body)
{
    return AnswerFields::recordAt<Product>(body, "product");
}

} // namespace

QCoro::Task<ApiResponse<QList<Product>>> getProducts(AppContext &context)
{
    return callService<QList<Product>>(context,
        {
            .request =
                [](const Session &session) {
                    // The whole body goes to Records::listOf under "produits", without
                    // AnswerFields' required-key check.
                    return ServiceRequest::get(u"/api/products/%1"_s.arg(session.shopId()));
                },
            .errors = {},
            .decode
            = [](const nlohmann::json &body) { return Records::listOf<Product>(body, "produits"); },
        });
}

QCoro::Task<ApiResponse<Product>> creatProduct(AppContext &context, qint64 categoryId, QString name,
    QString description, QString type, qint64 stock, QStringList files, double salePrice,
    double purchasePrice)
{
    return callService<Product>(context,
        {
            .request =
                [=](const Session &session) {
                    // The builder captures every argument by copy, so it still holds them whenever
                    // callService runs it. Each file path becomes a media[] part, in order.
                    QList<FilePart> parts;
                    for (const QString &path : files)
                        parts.append({ u"media[]"_s, path });
                    // Every form field is text: ids and stock go through QString::number, and
                    // prices through amountField. Stock 5 is sent as "5".
                    ServiceRequest request
                        = ServiceRequest::withMultipart("POST", u"/api/products"_s,
                            {
                                { u"category_id"_s, QString::number(categoryId) },
                                { u"shop_id"_s, QString::number(session.shopId()) },
                                { u"name"_s, name },
                                { u"description"_s, description },
                                { u"type"_s, type },
                                { u"sale_price"_s, amountField(salePrice) },
                                { u"purchase_price"_s, amountField(purchasePrice) },
                                { u"stock_quantity"_s, QString::number(stock) },
                            },
                            parts);
                    request.forceUtf8 = true;
                    return request;
                },
            .errors = {},
            .decode = productOf,
            .readsMessage = true,
        });
}

QCoro::Task<ApiResponse<Product>> updateProducts(AppContext &context, qint64 id, qint64 categoryId,
    QString name, QString description, QString type, qint64 stock, double salePrice,
    double purchasePrice)
{
    // Statuses 400 and 404 both take their error text from the body's "message". This differs from
    // the "error" and "errors" fields used by the other calls.
    return callService<Product>(context,
        {
            .request =
                [=](const Session &) {
                    // ordered_json keeps insertion order, so the body is serialized with
                    // category_id first and type last.
                    nlohmann::ordered_json body;
                    // Numbers are sent as JSON strings, not JSON numbers, matching creation's form
                    // fields; category 3 is sent as "3".
                    body["category_id"] = QString::number(categoryId).toStdString();
                    body["name"] = name.toStdString();
                    body["description"] = description.toStdString();
                    body["sale_price"] = amountField(salePrice).toStdString();
                    body["purchase_price"] = amountField(purchasePrice).toStdString();
                    body["stock_quantity"] = QString::number(stock).toStdString();
                    body["type"] = type.toStdString();
                    ServiceRequest request
                        = ServiceRequest::withJson("PUT", u"/api/products/%1"_s.arg(id), body);
                    // Of the calls shown, only this one turns acceptJson off, after withJson has
                    // built the request.
                    request.acceptJson = false;
                    return request;
                },
            .errors
            = { { 400, ErrorSource::field("message") }, { 404, ErrorSource::field("message") } },
            .decode = productOf,
            .readsMessage = true,
        });
}
