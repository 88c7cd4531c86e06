#pragma once

// The running REST server: the HTTP listener, its worker threads, the database and the storage.
// `tamsel-server serve` runs one; the API tests start one on a temporary database.

#include "db/database.h"
#include "domain/clock.h"
#include "domain/password_hash.h"
#include "http/app_context.h"
#include "http/catalogue_cache.h"
#include "http/picture_store.h"
#include "http/request_log.h"

#include <httplib.h>

#include <QString>

#include <memory>
#include <string>
#include <thread>

namespace tamsel
{

struct ServerOptions {
    QString databasePath;
    QString storageDir;
    std::string host = "127.0.0.1";
    int port = 8080; // 0: the system chooses
    int threads = 16;
    std::size_t maxPayloadBytes = 40 * 1024 * 1024;
    PasswordCost passwordCost = PasswordCost::interactive();
    const Clock *clock = nullptr; // the system clock when null
    RequestLog::Sink logSink; // stderr when empty
};

// cpp-httplib listens with a queue of 5 pending connections: a burst of clients (a morning rush,
// a load test) overflows it and the kernel drops connections. This widens it once bound.
class HttpListener : public httplib::Server
{
public:
    void widenBacklog(int pending);
};

class TamselServer
{
public:
    explicit TamselServer(ServerOptions options);
    ~TamselServer();
    TamselServer(const TamselServer &) = delete;
    TamselServer &operator=(const TamselServer &) = delete;

    // Brings the schema up to date, binds and starts answering on a background thread. Returns
    // the port; throws std::runtime_error when the address cannot be bound.
    int start();
    void stop();

    AppContext &context() { return m_context; }
    Database &database() { return m_database; }

private:
    void registerRoutes();

    ServerOptions m_options;
    SystemClock m_systemClock;
    Database m_database;
    PictureStore m_pictures;
    CatalogueCache m_catalogue;
    AppContext m_context;
    HttpListener m_http;
    std::thread m_listener;
};

} // namespace tamsel
