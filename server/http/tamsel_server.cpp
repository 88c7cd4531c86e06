/*
 * Assembles and runs the server. The constructor wires the database, the picture store, the clock
 * and the catalogue into the shared AppContext, sets the cpp-httplib limits, installs the request
 * log and registers every route group. start migrates the schema, binds, widens the listen queue
 * and runs the listen loop on its own thread; stop, which the destructor also calls, ends it.
 * Errors that httplib produces without a body get a French JSON message.
 */
#include "http/tamsel_server.h"

#include "api/routes.h"
#include "db/migrations.h"
#include "http/router.h"
#include "http/static_files.h"

#include <sys/socket.h>

#include <stdexcept>

namespace tamsel
{

namespace
{

std::string defaultErrorText(int status)
{
    switch (status) {
    case 400:
        return "Requête invalide.";
    case 404:
        return "Ressource introuvable.";
    case 413:
        return "Le contenu envoyé est trop volumineux.";
    case 414:
        return "L'adresse demandée est trop longue.";
    default:
        // Any other 4xx status falls back to a generic refusal text.
        return status >= 500 ? texts::kInternal : "Requête refusée.";
    }
}

constexpr int kPendingConnections = 1024;

} // namespace

void HttpListener::widenBacklog(int pending)
{
    // Calling listen() again on a listening socket only changes its queue length.
    ::listen(svr_sock_, pending);
}

TamselServer::TamselServer(ServerOptions options)
    : m_options(std::move(options))
    , m_database(m_options.databasePath)
    , m_pictures(m_options.storageDir)
    , m_context { m_database, m_pictures,
        m_options.clock != nullptr ? *m_options.clock : m_systemClock, m_options.passwordCost,
        m_catalogue }
{
    // At least two workers are used, even when the options ask for fewer or for zero.
    const std::size_t threads = static_cast<std::size_t>(std::max(2, m_options.threads));
    m_http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_http.set_payload_max_length(m_options.maxPayloadBytes);
    m_http.set_keep_alive_max_count(100);
    m_http.set_read_timeout(30);
    m_http.set_write_timeout(30);
    m_http.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        // Answers built by writeError already have a body and are left as they are; only httplib's
        // own empty error responses are filled in.
        if (!res.body.empty())
            return; // an answer of ours
        const std::string text = defaultErrorText(res.status);
        // "message" and "error" carry the same text.
        res.set_content(jsonText({ { "message", text }, { "error", text } }),
            "application/json; charset=utf-8");
    });
    RequestLog::install(m_http, m_options.logSink);
    registerRoutes();
}

TamselServer::~TamselServer()
{
    stop();
}

void TamselServer::registerRoutes()
{
    // The Router is temporary: the wrapped handlers capture a pointer to m_context, not to the
    // router. The static picture route is registered before the API groups.
    Router router(m_http, m_context);
    registerStaticFiles(router);
    registerAuthRoutes(router);
    registerUserRoutes(router);
    registerShopRoutes(router);
    registerProductRoutes(router);
    registerImageRoutes(router);
    registerCategoryRoutes(router);
    registerClientRoutes(router);
    registerTransactionRoutes(router);
    registerTransactionListRoutes(router);
    registerPaymentRoutes(router);
    registerMobileMoneyRoutes(router);
    registerValuationRoutes(router);
    registerMaintenanceRoutes(router);
    registerExportRoutes(router);
}

int TamselServer::start()
{
    // Migrating before binding means no request can reach an older schema.
    migrate(m_database.connection());
    int port = m_options.port;
    if (port == 0) {
        // With port 0 the system picks a free port, which bind_to_any_port returns, or a negative
        // value on failure.
        port = m_http.bind_to_any_port(m_options.host);
        if (port < 0)
            throw std::runtime_error("cannot bind " + m_options.host);
    } else if (!m_http.bind_to_port(m_options.host, port)) {
        throw std::runtime_error("cannot bind " + m_options.host + ":" + std::to_string(port));
    }
    // This has to come after binding, when the socket exists, and before listen_after_bind starts
    // accepting.
    m_http.widenBacklog(kPendingConnections);
    m_listener = std::thread([this] { m_http.listen_after_bind(); });
    return port;
}

void TamselServer::stop()
{
    // Returning when there is no joinable thread lets the destructor follow an explicit stop, or a
    // server that was never started.
    if (!m_listener.joinable())
        return;
    m_http.stop();
    m_listener.join();
}

} // namespace tamsel
