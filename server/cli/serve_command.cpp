/*
 * Serves the HTTP API until SIGINT or SIGTERM. runServe checks the port and thread count, blocks
 * the stop signals, builds the server and refuses a database with a newer schema. It then starts
 * listening and waits in sigwait before stopping the server. It exits with 2 for bad options, 1
 * for errors and 0 after a clean stop.
 */
#include "cli/serve_command.h"

#include "cli/command_support.h"
#include "db/migrations.h"
#include "http/tamsel_server.h"

#include <csignal>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// Blocks the stop signals in every thread (the workers inherit the mask), so that the main
// thread alone receives them in sigwait().
sigset_t blockStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int runServe(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Sert l'API REST de Tamsel Pro jusqu'à son arrêt (Ctrl+C). Écoute en local "
        "(127.0.0.1) sauf si --host dit autrement. Une ligne de journal par requête."_s);
    addDataOptions(parser);
    parser.addOption(
        { u"host"_s, u"Adresse d'écoute (127.0.0.1 par défaut)."_s, u"ADRESSE"_s, u"127.0.0.1"_s });
    parser.addOption({ u"port"_s,
        u"Port d'écoute (8080 par défaut ; 0 laisse le système en choisir un libre)."_s, u"PORT"_s,
        u"8080"_s });
    parser.addOption(
        { u"threads"_s, u"Nombre de fils de traitement (16 par défaut)."_s, u"N"_s, u"16"_s });
    if (const int code = parseSubcommand(parser, arguments); code >= 0)
        return code;
    bool portOk = false;
    bool threadsOk = false;
    const int port = parser.value(u"port"_s).toInt(&portOk);
    const int threads = parser.value(u"threads"_s).toInt(&threadsOk);
    // Port 0 is accepted and leaves the choice to the system; other values outside 0–65535 end
    // with code 2.
    if (!portOk || port < 0 || port > 65535) {
        printError(u"--port doit être un nombre entre 0 et 65535."_s);
        return 2;
    }
    if (!threadsOk || threads < 2 || threads > 256) {
        printError(u"--threads doit être un nombre entre 2 et 256."_s);
        return 2;
    }

    try {
        const DataPaths paths = dataPaths(parser);
        ServerOptions options;
        options.databasePath = paths.database;
        options.storageDir = paths.storage;
        options.host = parser.value(u"host"_s).toStdString();
        options.port = port;
        options.threads = threads;
        // Called before the server is built and started, because only threads created after this
        // call inherit the mask.
        const sigset_t stopSignals = blockStopSignals();
        TamselServer server(options);
        // A schema newer than latestSchemaVersion stops the command before it listens.
        if (schemaVersion(server.database().connection()) > latestSchemaVersion())
            throw std::runtime_error(
                "cette base de données a été créée par une version plus récente de tamsel-server");
        // The line below is how scripts and tests learn a port the system chose.
        const int listening = server.start();
        printOut(u"Tamsel Pro : serveur à l'écoute sur http://%1:%2 (base %3)"_s.arg(
            parser.value(u"host"_s), QString::number(listening), paths.database));
        int received = 0;
        // Waits until SIGINT or SIGTERM is pending; the server is then stopped before returning 0.
        sigwait(&stopSignals, &received);
        printOut(u"Arrêt du serveur."_s);
        server.stop();
        return 0;
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
}

} // namespace tamsel
