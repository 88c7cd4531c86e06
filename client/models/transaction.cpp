/*
 * Reads a recorded sale or purchase with its lines, customer and payments, keeps every amount as
 * text, and computes the screen amounts from those texts on demand. netAmount subtracts the
 * discount from the gross amount; remainingAmount then subtracts what paidAmount counts, which
 * depends on the payment status through isOpen.
 */
#include "models/transaction.h"

#include "core/json_read.h"
#include "core/text_forms.h"
#include "models/map_form.h"
#include "models/record_list.h"

using namespace JsonRead;

Transaction Transaction::fromJson(const nlohmann::json &json)
{
    requireObject(json, "transaction");
    Transaction transaction;
    transaction.id = optInt(json, "id");
    transaction.userId = optInt(json, "user_id");
    transaction.shopId = optInt(json, "shop_id");
    transaction.totalAmount = amountText(json, "total_amount");
    // A transaction without discount has none, unlike other amounts that read "null".
    if (const auto discount = json.find("discount"); discount != json.end() && !discount->is_null())
        transaction.discount = amountText(*discount);
    transaction.type = optText(json, "type");
    transaction.paymentStatus = optText(json, "payment_status");
    transaction.createdAt = optText(json, "created_at");
    transaction.details = Records::listAt<TransactionDetail>(json, "transaction_details");
    if (const Json *customer = optObject(json, "customer"))
        transaction.customer = Customer::fromJson(*customer);
    transaction.payments = Records::listAt<PaymentInstallment>(json, "payments");
    return transaction;
}

nlohmann::ordered_json Transaction::toJson() const
{
    MapForm::Map map;
    map["id"] = MapForm::value(id);
    map["user_id"] = MapForm::value(userId);
    map["shop_id"] = MapForm::value(shopId);
    map["total_amount"] = MapForm::value(totalAmount);
    map["created_at"] = MapForm::value(createdAt);
    // details is always written as a list, possibly empty, unlike the nested records that may be
    // null.
    map["details"] = MapForm::list(details);
    return map;
}

bool Transaction::isOpen() const
{
    // An absent status matches neither text, so such a transaction counts as not open.
    return paymentStatus == QLatin1String("pending") || paymentStatus == QLatin1String("partial");
}

double Transaction::grossAmount() const
{
    return TextForms::parseDecimal(totalAmount);
}

double Transaction::discountAmount() const
{
    return TextForms::parseDecimal(discount);
}

double Transaction::netAmount() const
{
    // With total "1000.00" and discount "150", net is 850; without a discount the default "0.0"
    // leaves net equal to gross.
    return grossAmount() - discountAmount();
}

double Transaction::paymentsTotal() const
{
    double total = 0.0;
    for (const PaymentInstallment &payment : payments)
        total += payment.amount();
    return total;
}

double Transaction::paidAmount() const
{
    // With status "partial", net 100 and payments of 30 and 20, paid is 50 and remainingAmount is
    // 50.
    return isOpen() ? paymentsTotal() : 0.0;
}

double Transaction::remainingAmount() const
{
    return netAmount() - paidAmount();
}

std::optional<QDateTime> Transaction::createdAtTime() const
{
    return createdAt ? TextForms::parseIsoDateTime(*createdAt) : std::nullopt;
}
