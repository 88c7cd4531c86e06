/*
 * Fetches the shop's customers through callService, which supplies the stored session. The request
 * path uses the session's shop id, and the decoder takes the body's "clients" list.
 */
#include "services/customer_service.h"

#include "services/answer_fields.h"
#include "services/service_call.h"

using namespace Qt::StringLiterals;

QCoro::Task<ApiResponse<QList<Customer>>> getCLients(AppContext &context)
{
    return callService<QList<Customer>>(context,
        {
            .request =
                [](const Session &session) {
                    // Shop id 12 gives /api/clients/12.
                    return ServiceRequest::get(u"/api/clients/%1"_s.arg(session.shopId()));
                },
            .errors = {},
            .decode =
                [](const nlohmann::json &body) {
                    return AnswerFields::listAt<Customer>(body, "clients");
                },
        });
}
