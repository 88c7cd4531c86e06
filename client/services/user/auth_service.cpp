/*
 * Builds the sign-in and sign-out calls as descriptions handed to callService. Each description
 * gives a request builder, a map from HTTP status to where that status's error text is read, and a
 * decoder for a 200 body. login's decoder insists on a "token" text before it reads the "user"
 * record, and its flags mark the call as one that reads the token and signs in. logoutUser has no
 * decoder and only reads the answer's message.
 */
#include "services/user/auth_service.h"

#include "services/answer_fields.h"
#include "services/service_call.h"

using namespace Qt::StringLiterals;

QCoro::Task<ApiResponse<User>> login(AppContext &context, QString username, QString password)
{
    return callService<User>(context,
        {
            .request =
                [username, password](const Session &) {
                    nlohmann::ordered_json body;
                    body["username"] = username.toStdString();
                    body["password"] = password.toStdString();
                    return ServiceRequest::withJson("POST", u"/api/auth/login"_s, body);
                },
            .errors = { { 401, ErrorSource::field("error") }, { 403, ErrorSource::field("error") },
                { 422, ErrorSource::errorsFirst() } },
            .decode =
                [](const nlohmann::json &body) {
                    // Without a token the session could not be stored: not a sign-in.
                    if (!optionalText(body, "token"))
                        throw JsonReadError("Réponse illisible : \"token\" manque.");
                    return AnswerFields::recordAt<User>(body, "user");
                },
            .readsToken = true,
            .signIn = true,
        });
}

QCoro::Task<ApiResponse<std::monostate>> logoutUser(AppContext &context)
{
    return callService<std::monostate>(context,
        {
            .request =
                [](const Session &) {
                    return ServiceRequest::withoutBody("POST", u"/api/auth/logout"_s);
                },
            .errors
            = { { 401, ErrorSource::field("message") }, { 422, ErrorSource::errorsFirst() } },
            .decode = {},
            .readsMessage = true,
        });
}
