/*
 * Assigns a customer to a transaction with a JSON POST carrying the stored shop id and both ids,
 * and reads the updated transaction and its message from a 200 answer.
 */
#include "services/transaction/transaction_details_service.h"

#include "services/answer_fields.h"
#include "services/service_call.h"

using namespace Qt::StringLiterals;

QCoro::Task<ApiResponse<Transaction>> updateTransactionCustomer(
    AppContext &context, qint64 transactionId, qint64 customerId)
{
    return callService<Transaction>(context,
        {
            .request =
                [transactionId, customerId](const Session &session) {
                    nlohmann::ordered_json body;
                    // The shop id is read when the request is built, at each call. An unreadable
                    // store throws here, and callService turns that into the connection error
                    // text. Ids are sent as JSON strings, not numbers: 42 becomes "42".
                    body["shop_id"] = QString::number(session.shopId()).toStdString();
                    body["transaction_id"] = QString::number(transactionId).toStdString();
                    body["customer_id"] = QString::number(customerId).toStdString();
                    return ServiceRequest::withJson(
                        "POST", u"/api/transactions/updateTransactionCustomer"_s, body);
                },
            .errors = { { 404, ErrorSource::field("error") } },
            .decode =
                [](const nlohmann::json &body) {
                    return AnswerFields::recordAt<Transaction>(body, "transaction");
                },
            .readsMessage = true,
        });
}
