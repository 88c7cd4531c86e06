#pragma once

// How every screen that edits one existing product fills its update request: the product gives
// the identifiers, the type and the category (never changed by an edit), and five edited texts
// give the rest. The detail, low-stock, maintenance, valuation and sale screens all go through
// here so that an unset price, a stray space or letters in the stock field are read the same way
// everywhere.

#include "models/product.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>
#include <QString>

struct AppContext;

// The texts a screen lets the user edit, prefilled from the product.
struct ProductEditTexts {
    QString name;
    QString description;
    QString salePrice;
    QString purchasePrice;
    QString stock;

    // Name and description empty when absent; prices as stored ("null" when unset); the stock's
    // digits, "null" when absent.
    static ProductEditTexts of(const Product &product);

    friend bool operator==(const ProductEditTexts &, const ProductEditTexts &) = default;
};

// The arguments of updateProducts, in its order.
struct ProductUpdate {
    qint64 id = 0;
    qint64 categoryId = 0;
    QString name;
    QString description;
    QString type;
    qint64 stock = 0;
    double salePrice = 0;
    double purchasePrice = 0;

    // Missing ids become 0 and a missing type the text "null"; name and description are
    // trimmed; a price that does not read as a decimal number ("", "null", "abc") counts 0, a
    // stock that does not read as a whole number counts 0.
    static ProductUpdate fill(const Product &product, const ProductEditTexts &texts);

    friend bool operator==(const ProductUpdate &, const ProductUpdate &) = default;
};

// Sends updateProducts filled from the product and the edited texts.
QCoro::Task<ApiResponse<Product>> sendProductUpdate(
    AppContext &context, const Product &product, const ProductEditTexts &texts);
