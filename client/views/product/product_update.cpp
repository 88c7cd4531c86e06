/*
 * Turns a Product into the texts an edit screen shows, and turns those texts back into the
 * argument set of updateProducts. sendProductUpdate is the path from edited texts to the request;
 * it always goes through ProductUpdate::fill, so every caller parses the edited texts the same
 * way.
 */
#include "views/product/product_update.h"

#include "core/text_forms.h"
#include "services/product/product_service.h"

using namespace Qt::StringLiterals;

ProductEditTexts ProductEditTexts::of(const Product &product)
{
    // Only the stock is an optional number. When it is absent it becomes the literal text "null",
    // which fill later reads as 0 because it is not a whole number.
    return ProductEditTexts {
        .name = product.name.value_or(QString()),
        .description = product.description.value_or(QString()),
        .salePrice = product.price,
        .purchasePrice = product.purchasePrice,
        .stock = product.stock ? TextForms::numberText(*product.stock) : u"null"_s,
    };
}

ProductUpdate ProductUpdate::fill(const Product &product, const ProductEditTexts &texts)
{
    // The id, category and type come from the product, never from the texts, so an edit cannot
    // move a product. A product without a category is sent with category id 0.
    return ProductUpdate {
        .id = product.id.value_or(0),
        .categoryId = product.category ? product.category->id.value_or(0) : 0,
        .name = texts.name.trimmed(),
        .description = texts.description.trimmed(),
        .type = product.type.value_or(u"null"_s),
        .stock = TextForms::parseWhole(texts.stock, 0),
        .salePrice = TextForms::parseDecimal(texts.salePrice, 0.0),
        .purchasePrice = TextForms::parseDecimal(texts.purchasePrice, 0.0),
    };
}

QCoro::Task<ApiResponse<Product>> sendProductUpdate(
    AppContext &context, const Product &product, const ProductEditTexts &texts)
{
    const ProductUpdate update = ProductUpdate::fill(product, texts);
    return updateProducts(context, update.id, update.categoryId, update.name, update.description,
        update.type, update.stock, update.salePrice, update.purchasePrice);
}
