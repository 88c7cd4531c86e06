/*
 * Writes one log line per request through a sink that can be replaced. The pre-routing hook stamps
 * the start time in a thread-local variable, and the logger callback runs after the response,
 * measures from that stamp and sends the line on. install sets the sink and both hooks, so it has
 * to run before the server starts answering.
 */
#include "http/request_log.h"

#include <chrono>
#include <cstdio>
#include <mutex>

namespace tamsel
{

namespace
{

std::mutex g_sinkMutex;
RequestLog::Sink g_sink;

// This is thread-local because cpp-httplib runs the pre-routing hook and the logger for a request
// on the same worker thread, so each stamp pairs with its own request.
thread_local std::chrono::steady_clock::time_point t_started;

void emit(const std::string &line)
{
    // The mutex covers both the sink swap in install and every write, because workers log at the
    // same time.
    std::lock_guard lock(g_sinkMutex);
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

void RequestLog::install(httplib::Server &server, Sink sink)
{
    {
        std::lock_guard lock(g_sinkMutex);
        g_sink = std::move(sink);
    }
    server.set_pre_routing_handler([](const httplib::Request &, httplib::Response &) {
        t_started = std::chrono::steady_clock::now();
        // Returning Unhandled lets routing go on to the registered handler.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([](const httplib::Request &req, const httplib::Response &res) {
        const auto elapsed = std::chrono::steady_clock::now() - t_started;
        const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
        char timing[32];
        std::snprintf(timing, sizeof timing, "%.1f ms", ms);
        emit(req.method + " " + req.path + " " + std::to_string(res.status) + " " + timing);
    });
}

void RequestLog::note(const std::string &line)
{
    emit(line);
}

} // namespace tamsel
