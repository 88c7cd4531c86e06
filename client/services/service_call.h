#pragma once

#include "core/app_context.h"
#include "services/api_response.h"
#include "services/service_request.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>

// The one convention by which every service function talks to the server:
//   1. read the session (token, shop id) from the preferences store,
//   2. build the request from it and send it (no time-out of our own),
//   3. decode the answer's text by its charset,
//   4. 200 alone is success: decode the JSON body into data, message, token;
//      401 gives "Autorisation requière" unless the call names another source;
//      statuses the call lists give the named body field; anything else the generic text;
//   5. anything that raises on the way gives the connection error text.
// A service function is then a request builder, a table of error sources and a decoder:
//
//   QCoro::Task<ApiResponse<Product>> updateProducts(AppContext &context, ...)
//   {
//       return callService<Product>(context, {
//           .request = [=](const Session &) { return ServiceRequest::withJson(...); },
//           .errors = {{400, ErrorSource::field("message")}, {404, ErrorSource::field("message")}},
//           .decode = [](const nlohmann::json &body) { return
//           Product::fromJson(body.at("product")); }, .readsMessage = true,
//       });
//   }

class PreferencesStore;

// The session a request is built from, read from the store at each call. The shop id is read only
// by the requests that use it.
class Session
{
public:
    Session(QString token, PreferencesStore *store)
        : m_token(std::move(token))
        , m_store(store)
    {
    }
    const QString &token() const { return m_token; }
    // The stored shop id, 0 when none is stored; throws PreferencesError when unreadable.
    qint64 shopId() const;

private:
    QString m_token;
    PreferencesStore *m_store;
};

// Where the error text of a non-200 status comes from.
class ErrorSource
{
public:
    enum class Kind { Field, ErrorsFirst, Generic, Unauthorized };

    // The body's field key, which must be text. An absent or null field gives the generic text,
    // so a refusal is never reported as success.
    static ErrorSource field(const char *key);
    // The first message of the first field (in the answer's own order) of the body's "errors" map.
    static ErrorSource errorsFirst();
    static ErrorSource generic();
    static ErrorSource unauthorized();

    Kind kind() const { return m_kind; }
    const QString &key() const { return m_key; }

private:
    ErrorSource(Kind kind, QString key)
        : m_kind(kind)
        , m_key(std::move(key))
    {
    }
    Kind m_kind;
    QString m_key;
};

// Status -> source, for the statuses a call reads besides the default 401 rule.
using StatusErrors = std::map<int, ErrorSource>;

template <class T> struct ServiceCall {
    std::function<ServiceRequest(const Session &)> request;
    StatusErrors errors;
    // Reads data from a 200 body; empty for calls that only carry a message.
    std::function<T(const nlohmann::json &body)> decode;
    bool readsMessage = false; // message from the body's "message" (text or null)
    bool readsToken = false; // token from the body's "token" (sign-in)
    bool signIn = false; // the sign-in call: no session is read, sign-in headers
};

// A status the call did not accept, with the text to show (raising calls).
class ServiceError : public std::runtime_error
{
public:
    explicit ServiceError(const QString &text);
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The request could not be sent or no answer came (refused, unreachable, reset...).
class ConnectionFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A raw answer: status and body text decoded by its charset.
struct ServiceAnswer {
    int status = 0;
    QString text;
};

// Reads the session (nothing for the sign-in call), builds the request with it and sends it.
// Throws PreferencesError, ConnectionFailure, or std::runtime_error (unreadable file part,
// undecodable answer).
QCoro::Task<ServiceAnswer> exchange(
    AppContext &context, std::function<ServiceRequest(const Session &)> build, bool signIn);

// The error text for a non-200 status; throws when the named field has the wrong form.
QString errorForStatus(int status, const StatusErrors &errors, const QString &body);

// The JSON of a 200 body; throws on malformed text.
nlohmann::json parseAnswer(const QString &text);
// The body's key as optional text; throws when it is neither text nor null nor absent.
std::optional<QString> optionalText(const nlohmann::json &body, const char *key);

template <class T> QCoro::Task<ApiResponse<T>> callService(AppContext &context, ServiceCall<T> call)
{
    ApiResponse<T> response;
    try {
        const ServiceAnswer answer = co_await exchange(context, call.request, call.signIn);
        if (answer.status != 200) {
            response.error = errorForStatus(answer.status, call.errors, answer.text);
            co_return response;
        }
        const nlohmann::json body = parseAnswer(answer.text);
        if (call.decode)
            response.data = call.decode(body);
        if (call.readsMessage)
            response.message = optionalText(body, "message");
        if (call.readsToken)
            response.token = optionalText(body, "token");
    } catch (...) {
        // Whatever broke (store, network, a wrong type in the answer), the user sees one text
        // and no half-filled record.
        response = ApiResponse<T> {};
        response.error = ServiceTexts::connectionError();
    }
    co_return response;
}

// The same exchange for the few calls that raise: the decoded value on 200, a ServiceError with
// the status's text otherwise; connection, store and decoding failures are raised unchanged.
template <class T> QCoro::Task<T> callServiceOrThrow(AppContext &context, ServiceCall<T> call)
{
    const ServiceAnswer answer = co_await exchange(context, call.request, call.signIn);
    if (answer.status != 200)
        throw ServiceError(errorForStatus(answer.status, call.errors, answer.text));
    co_return call.decode(parseAnswer(answer.text));
}
