/*
 * Reads one line of a transaction with its nested product, keeping quantity and prices as text,
 * and derives the line's numeric total from those texts.
 */
#include "models/transaction_detail.h"

#include "core/json_read.h"
#include "core/text_forms.h"
#include "models/map_form.h"

using namespace JsonRead;

TransactionDetail TransactionDetail::fromJson(const nlohmann::json &json)
{
    requireObject(json, "ligne");
    TransactionDetail detail;
    detail.id = optInt(json, "id");
    detail.transactionId = optInt(json, "transaction_id");
    detail.quantity = optText(json, "quantity");
    detail.unitPrice = amountText(json, "unit_price");
    detail.purchasePrice = amountText(json, "purchase_price");
    // A null or absent product leaves product empty, which toJson writes as null.
    if (const Json *product = optObject(json, "product"))
        detail.product = Product::fromJson(*product);
    return detail;
}

nlohmann::ordered_json TransactionDetail::toJson() const
{
    MapForm::Map map;
    map["id"] = MapForm::value(id);
    map["sale_id"] = MapForm::value(transactionId);
    map["quantity"] = MapForm::value(quantity);
    map["price"] = MapForm::value(unitPrice);
    map["product"] = MapForm::value(product);
    return map;
}

double TransactionDetail::quantityValue() const
{
    return quantity ? TextForms::parseDecimal(*quantity) : 0.0;
}

double TransactionDetail::unitPriceValue() const
{
    return TextForms::parseDecimal(unitPrice);
}

double TransactionDetail::lineTotal() const
{
    return quantityValue() * unitPriceValue();
}
