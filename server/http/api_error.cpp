/*
 * Builds the ApiError variants, each fixing a status, and turns an error into its JSON body. Only
 * unauthenticated() marks an error bare. Every other body repeats the text under "message" and
 * "error", and a 422 adds "errors" shaped by the route's form.
 */
#include "http/api_error.h"

namespace tamsel
{

ApiError::ApiError(int status, std::string message, std::string field)
    : m_status(status)
    , m_message(std::move(message))
    , m_field(std::move(field))
{
}

ApiError ApiError::unauthenticated()
{
    ApiError error(401, "Unauthenticated.");
    error.m_bare = true;
    return error;
}

ApiError ApiError::badRequest(std::string message)
{
    return ApiError(400, std::move(message));
}

ApiError ApiError::forbidden(std::string message)
{
    return ApiError(403, std::move(message));
}

ApiError ApiError::notFound(std::string message)
{
    return ApiError(404, std::move(message));
}

ApiError ApiError::invalid(std::string field, std::string message)
{
    return ApiError(422, std::move(message), std::move(field));
}

nlohmann::json errorBody(const ApiError &error, ErrorsForm form)
{
    if (error.bare())
        return { { "message", error.message() } };
    nlohmann::json body = { { "message", error.message() }, { "error", error.message() } };
    // A 422 on a BadRequest route gets no "errors" key, and its status is left as it is here.
    if (error.status() == 422 && form != ErrorsForm::BadRequest) {
        if (form == ErrorsForm::Text) {
            body["errors"] = error.message();
        } else {
            // An error without a field is filed under "general", as {"errors": {"general":
            // [text]}}.
            const std::string field = error.field().empty() ? "general" : error.field();
            body["errors"] = { { field, nlohmann::json::array({ error.message() }) } };
        }
    }
    return body;
}

} // namespace tamsel
