/*
 * Describes GET /api/user to callService, with no per-status error fields, and decodes a 200 body
 * whole through User::fromJson.
 */
#include "services/user/user_service.h"

#include "services/service_call.h"

using namespace Qt::StringLiterals;

QCoro::Task<ApiResponse<User>> getUserDetails(AppContext &context)
{
    return callService<User>(context,
        {
            .request = [](const Session &) { return ServiceRequest::get(u"/api/user"_s); },
            .errors = {},
            .decode = [](const nlohmann::json &body) { return User::fromJson(body); },
        });
}
