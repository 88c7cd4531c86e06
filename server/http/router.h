#pragma once

// Routing glue between cpp-httplib and the handlers.
//
// Each route names who may call it (anyone, any member of the shop's staff, or its manager) and
// how its input errors are shaped. The router authenticates, runs the handler, and turns every
// exception into one JSON answer, so a failing request never leaves the server without a reply.

#include "http/api_error.h"
#include "http/app_context.h"
#include "http/caller.h"
#include "http/input.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QSqlDatabase>

#include <functional>
#include <string>

namespace tamsel
{

enum class Access { Public, Staff, Manager };

class RequestContext
{
public:
    RequestContext(const httplib::Request &req, httplib::Response &res, AppContext &app);

    const httplib::Request &req;
    httplib::Response &res;
    AppContext &app;
    Caller caller; // set for every route but the public ones

    QSqlDatabase db() { return app.database.connection(); }
    Input body() const { return Input::body(req); }
    Input query() const { return Input::query(req); }

    // The n-th number captured by the route's pattern (a number too long to be an id is "not
    // found").
    std::int64_t pathId(std::size_t index, const char *notFoundMessage) const;

    // Refuses a shop id that is not the caller's.
    void requireOwnShop(std::int64_t shopId) const;
    // Reads "shop_id" (or the given key) from a body; when present it must be the caller's shop.
    void checkBodyShop(const Input &input, const std::string &key = "shop_id") const;

    void reply(const nlohmann::json &body, int status = 200);
    void replyRaw(const std::string &body, const std::string &contentType, int status = 200);
};

using Handler = std::function<void(RequestContext &)>;

class Router
{
public:
    Router(httplib::Server &server, AppContext &app);

    void get(const std::string &pattern, Access access, Handler handler,
        ErrorsForm errors = ErrorsForm::FieldMap);
    void post(const std::string &pattern, Access access, Handler handler,
        ErrorsForm errors = ErrorsForm::FieldMap);
    void put(const std::string &pattern, Access access, Handler handler,
        ErrorsForm errors = ErrorsForm::FieldMap);
    void del(const std::string &pattern, Access access, Handler handler,
        ErrorsForm errors = ErrorsForm::FieldMap);

private:
    httplib::Server::Handler wrap(Access access, Handler handler, ErrorsForm errors);

    httplib::Server &m_server;
    AppContext &m_app;
};

// The JSON text of a body, with any invalid UTF-8 replaced rather than failing.
std::string jsonText(const nlohmann::json &body);

} // namespace tamsel
