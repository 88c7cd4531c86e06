/*
 * Runs an httplib server on its own thread and sends every request of the five methods through one
 * handler, which records it and answers from the script. The script and the record list are shared
 * between that thread and the test thread, so every access holds Private's mutex. Construction
 * binds a port, starts the listener thread and waits until it accepts. stop() or the destructor
 * ends the accept loop and joins the thread.
 */
#include "support/fake_server.h"

#include <QTcpServer>

#include <httplib.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace
{

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// Copies an httplib request into Qt types; header names are lowered here, so header() and
// hasHeader() only need to lower their argument to look up by exact key.
RecordedRequest record(const httplib::Request &request)
{
    RecordedRequest recorded;
    recorded.method = qs(request.method);
    recorded.path = qs(request.path);
    for (const auto &[key, value] : request.params)
        recorded.params.insert(qs(key), qs(value));
    for (const auto &[name, value] : request.headers)
        recorded.headers.insert(
            QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value));
    recorded.body = QByteArray::fromStdString(request.body);
    // httplib keeps multipart parts by name; the client sends them in order and the tests read
    // them by name, so the map order is enough.
    for (const auto &[name, part] : request.files) {
        recorded.parts.append({ qs(part.name), qs(part.filename), qs(part.content_type),
            QByteArray::fromStdString(part.content) });
    }
    return recorded;
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    return headers.value(name.toLower());
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    return headers.contains(name.toLower());
}

struct FakeServer::Private {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    // Keyed by method and path exactly as received, so the method's case matters and the query
    // string is not part of the path.
    std::map<std::pair<QByteArray, QString>, ScriptedAnswer> script;
    QList<RecordedRequest> requests;

    void handle(const httplib::Request &request, httplib::Response &response)
    {
        std::lock_guard lock(mutex);
        requests.append(record(request));
        const auto it
            = script.find({ QByteArray::fromStdString(request.method), qs(request.path) });
        // An unscripted request is still recorded before it gets the 404, so a test can see what
        // was asked for.
        if (it == script.end()) {
            response.status = 404;
            response.set_content(R"({"message":"not scripted"})", "application/json");
            return;
        }
        response.status = it->second.status;
        response.set_content(it->second.body.toStdString(), it->second.contentType.toStdString());
    }
};

FakeServer::FakeServer()
    : d(std::make_unique<Private>())
{
    // The handler reads d when each request arrives; the destructor's stop() joins the thread
    // before d is destroyed, so no request can reach a dead Private.
    const auto handler = [this](const httplib::Request &request, httplib::Response &response) {
        d->handle(request, response);
    };
    d->server.Get(".*", handler);
    d->server.Post(".*", handler);
    d->server.Put(".*", handler);
    d->server.Delete(".*", handler);
    d->server.Patch(".*", handler);
    // The system picks the port on the loopback address only; a non-positive result means binding
    // failed.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("the fake server cannot bind a port");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // httplib's stop() does nothing before the accept loop runs: wait for it, or a quick test
    // would leave the thread listening forever.
    while (!d->server.is_running())
        std::this_thread::yield();
}

FakeServer::~FakeServer()
{
    stop();
}

int FakeServer::port() const
{
    return d->port;
}

QString FakeServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

void FakeServer::answer(const QByteArray &method, const QString &path, ScriptedAnswer answer)
{
    std::lock_guard lock(d->mutex);
    d->script[{ method, path }] = std::move(answer);
}

QList<RecordedRequest> FakeServer::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

RecordedRequest FakeServer::lastRequest() const
{
    std::lock_guard lock(d->mutex);
    // Returns a copy, so the caller keeps it after the lock is released while the server thread
    // appends more.
    return d->requests.isEmpty() ? RecordedRequest {} : d->requests.constLast();
}

void FakeServer::stop()
{
    d->server.stop();
    if (d->thread.joinable())
        d->thread.join();
}

int FakeServer::closedPort()
{
    // Ask the system for a free port, then let it go: nothing listens there afterwards.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free local port");
    const int port = probe.serverPort();
    probe.close();
    return port;
}
