/*
 * Lists and adds product categories through callService. Each call passes three things: a request
 * builder that receives the stored session, a table from status codes to the body field holding
 * the error text, and a decoder for the 200 body.
 */
#include "services/product/category_product_service.h"

#include "services/answer_fields.h"
#include "services/service_call.h"

using namespace Qt::StringLiterals;

QCoro::Task<ApiResponse<QList<ProductCategory>>> getCategories(AppContext &context)
{
    return callService<QList<ProductCategory>>(context,
        {
            .request =
                [](const Session &session) {
                    // Shop id 7 gives /api/shops/categories/7.
                    return ServiceRequest::get(u"/api/shops/categories/%1"_s.arg(session.shopId()));
                },
            .errors = {},
            .decode =
                [](const nlohmann::json &body) {
                    // The whole body goes to Records::listOf under "catégories", without
                    // AnswerFields' required-key check.
                    return Records::listOf<ProductCategory>(body, "catégories");
                },
        });
}

QCoro::Task<ApiResponse<ProductCategory>> addProductCategory(
    AppContext &context, QString name, QString description)
{
    return callService<ProductCategory>(context,
        {
            .request =
                [name, description](const Session &session) {
                    // The shop id is sent as decimal text beside the name and description; 7
                    // becomes "7".
                    return ServiceRequest::withForm("POST", u"/api/shops/categories"_s,
                        {
                            { u"shop_id"_s, QString::number(session.shopId()) },
                            { u"name"_s, name },
                            { u"description"_s, description },
                        });
                },
            .errors
            = { { 404, ErrorSource::field("error") }, { 422, ErrorSource::field("errors") } },
            .decode =
                [](const nlohmann::json &body) {
                    // A 200 answer without a "category" object is refused as unreadable.
                    // readsMessage below also takes the success message.
                    return AnswerFields::recordAt<ProductCategory>(body, "category");
                },
            .readsMessage = true,
        });
}
