/*
 * Records one partial payment on a transaction as a form-encoded POST of the transaction id, the
 * amount text and a fixed payment method, and reads the recorded payment and the message from a
 * 200 answer.
 */
#include "services/transaction/payment_installment_service.h"

#include "services/answer_fields.h"
#include "services/service_call.h"

using namespace Qt::StringLiterals;

QCoro::Task<ApiResponse<PaymentInstallment>> addPaymentInstallmment(
    AppContext &context, qint64 transactionId, double amount)
{
    // The 422 source reads "errors" through textOfField, which accepts only text. When the server
    // sends it as an object or list, the read throws and callService reports the connection error
    // text.
    return callService<PaymentInstallment>(context,
        {
            .request =
                [transactionId, amount](const Session &) {
                    return ServiceRequest::withForm("POST", u"/api/transactions/payments"_s,
                        {
                            { u"transaction_id"_s, QString::number(transactionId) },
                            { u"amount_paid"_s, amountField(amount) },
                            { u"payment_method"_s, u"Espèce"_s },
                        });
                },
            .errors
            = { { 404, ErrorSource::field("message") }, { 422, ErrorSource::field("errors") } },
            .decode =
                [](const nlohmann::json &body) {
                    return AnswerFields::recordAt<PaymentInstallment>(body, "payment");
                },
            .readsMessage = true,
        });
}
