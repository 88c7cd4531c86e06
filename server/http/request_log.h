#pragma once

// One log line per answered request: method, path, status and time taken. Query strings and
// headers are left out, so a token or a password never reaches the log.

#include <httplib.h>

#include <functional>
#include <string>

namespace tamsel
{

class RequestLog
{
public:
    using Sink = std::function<void(const std::string &line)>;

    // Hooks the server so each request is timed and logged to the sink (stderr when empty).
    static void install(httplib::Server &server, Sink sink);
    // A free-form diagnostic line (an unexpected failure), to the same sink.
    static void note(const std::string &line);
};

} // namespace tamsel
