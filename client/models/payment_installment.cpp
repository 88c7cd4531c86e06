/*
 * Reads one payment on a transaction, keeping its id and the amount as the server wrote it;
 * amount() turns that text into a number only when asked.
 */
#include "models/payment_installment.h"

#include "core/json_read.h"
#include "core/text_forms.h"

using namespace JsonRead;

PaymentInstallment PaymentInstallment::fromJson(const nlohmann::json &json)
{
    requireObject(json, "paiement");
    PaymentInstallment payment;
    payment.id = optInt(json, "id");
    payment.amountPaid = amountText(json, "amount_paid");
    (void)optText(json, "payment_date");
    (void)optText(json, "payment_method");
    return payment;
}

double PaymentInstallment::amount() const
{
    return TextForms::parseDecimal(amountPaid);
}
