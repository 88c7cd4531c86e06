/*
 * Adapts route handlers to cpp-httplib. wrap builds the closure that each method registers: it
 * makes a RequestContext, authenticates unless the route is public, refuses non-managers on
 * manager routes, and runs the handler. Every exception is mapped by its type to a status and a
 * JSON error body through writeError. Database errors and unexpected failures are also noted in
 * the request log. RequestContext gives handlers the request, the caller and the reply helpers.
 */
#include "http/router.h"

#include "db/query.h"
#include "domain/rule_error.h"
#include "http/auth_guard.h"
#include "http/request_log.h"

namespace tamsel
{

namespace
{

void writeError(httplib::Response &res, const ApiError &error, ErrorsForm form)
{
    // Routes registered with ErrorsForm::BadRequest report validation failures (422) as 400, and
    // every other status passes through unchanged.
    res.status = form == ErrorsForm::BadRequest && error.status() == 422 ? 400 : error.status();
    res.set_content(jsonText(errorBody(error, form)), "application/json; charset=utf-8");
}

} // namespace

std::string jsonText(const nlohmann::json &body)
{
    // An indent of -1 gives compact output, and the replace handler swaps out invalid UTF-8
    // instead of throwing, so a bad byte in stored text cannot turn a reply into an exception.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

RequestContext::RequestContext(
    const httplib::Request &request, httplib::Response &response, AppContext &context)
    : req(request)
    , res(response)
    , app(context)
{
}

std::int64_t RequestContext::pathId(std::size_t index, const char *notFoundMessage) const
{
    // Texts longer than 15 digits are refused before std::stoll, which keeps the value well inside
    // the int64 range; an empty capture is also "not found".
    const std::string text = req.matches[static_cast<int>(index)].str();
    if (text.empty() || text.size() > 15)
        throw ApiError::notFound(notFoundMessage);
    return std::stoll(text);
}

void RequestContext::requireOwnShop(std::int64_t shopId) const
{
    if (shopId != caller.shopId)
        throw ApiError::forbidden(texts::kOtherShop);
}

void RequestContext::checkBodyShop(const Input &input, const std::string &key) const
{
    // An absent or null field skips the check; a present value that is not an integer is refused
    // by optInteger before any shop comparison.
    if (const std::optional<std::int64_t> shopId = input.optInteger(key, "boutique"))
        requireOwnShop(*shopId);
}

void RequestContext::reply(const nlohmann::json &body, int status)
{
    res.status = status;
    res.set_content(jsonText(body), "application/json; charset=utf-8");
}

void RequestContext::replyRaw(const std::string &body, const std::string &contentType, int status)
{
    res.status = status;
    res.set_content(body, contentType);
}

Router::Router(httplib::Server &server, AppContext &app)
    : m_server(server)
    , m_app(app)
{
}

httplib::Server::Handler Router::wrap(Access access, Handler handler, ErrorsForm errors)
{
    // The router itself is gone once the routes are registered; the context lives with the server.
    AppContext *app = &m_app;
    return [app, access, handler = std::move(handler), errors](
               const httplib::Request &req, httplib::Response &res) {
        try {
            RequestContext ctx(req, res, *app);
            // Public routes keep a default Caller. Anything authenticate throws is caught below,
            // like a handler's exception.
            if (access != Access::Public) {
                ctx.caller = authenticate(*app, req);
                if (access == Access::Manager && !ctx.caller.manager)
                    throw ApiError::forbidden(texts::kNotManager);
            }
            handler(ctx);
        } catch (const ApiError &error) {
            // The specific exception types come before the std::exception catch-all, which would
            // otherwise answer all of them with 500.
            writeError(res, error, errors);
        } catch (const RuleError &error) {
            // A RuleError of kind NotFound becomes 404; any other kind becomes a field error that
            // names its field.
            writeError(res,
                error.kind() == RuleError::Kind::NotFound
                    ? ApiError::notFound(error.what())
                    : ApiError::invalid(error.field(), error.what()),
                errors);
        } catch (const SqlError &error) {
            RequestLog::note(std::string("database: ") + error.what());
            // A busy database gives 503 and any other SQL failure gives 500. The detailed message
            // goes only to the log, and the client gets the generic text.
            writeError(res,
                ApiError(error.busy() ? 503 : 500, error.busy() ? texts::kBusy : texts::kInternal),
                errors);
        } catch (const std::exception &error) {
            RequestLog::note(std::string("error: ") + error.what());
            writeError(res, ApiError(500, texts::kInternal), errors);
        }
    };
}

void Router::get(const std::string &pattern, Access access, Handler handler, ErrorsForm errors)
{
    m_server.Get(pattern, wrap(access, std::move(handler), errors));
}

void Router::post(const std::string &pattern, Access access, Handler handler, ErrorsForm errors)
{
    m_server.Post(pattern, wrap(access, std::move(handler), errors));
}

void Router::put(const std::string &pattern, Access access, Handler handler, ErrorsForm errors)
{
    m_server.Put(pattern, wrap(access, std::move(handler), errors));
}

void Router::del(const std::string &pattern, Access access, Handler handler, ErrorsForm errors)
{
    m_server.Delete(pattern, wrap(access, std::move(handler), errors));
}

} // namespace tamsel
