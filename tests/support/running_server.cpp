/*
 * Starts the real server binary for the end-to-end tests. In a temporary directory it runs init,
 * then seed-demo with the two passwords, each to completion, and then launches serve and reads its
 * port from the output. The first failing step stores a message in m_error and ends the sequence.
 * The destructor terminates serve and kills it after ten seconds.
 */
#include "support/running_server.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace
{

// Seeding six months of demo history under the sanitizers takes a while on a small machine.
constexpr int stepTimeoutMs = 180'000;

QString serverBinary()
{
    return QString::fromUtf8(TAMSEL_SERVER_BINARY);
}

} // namespace

RunningServer::RunningServer()
{
    if (!m_dir.isValid()) {
        m_error = u"dossier temporaire impossible à créer"_s;
        return;
    }
    if (!runStep({ u"init"_s }))
        return;
    if (!runStep({ u"seed-demo"_s, u"--manager-password"_s, managerPassword(),
            u"--cashier-password"_s, cashierPassword() }))
        return;
    startServing();
}

RunningServer::~RunningServer()
{
    if (m_serve.state() == QProcess::NotRunning)
        return;
    m_serve.terminate(); // the server stops cleanly on SIGTERM
    if (!m_serve.waitForFinished(10'000))
        m_serve.kill();
    m_serve.waitForFinished();
}

QString RunningServer::baseUrl() const
{
    return u"http://127.0.0.1:%1"_s.arg(m_port);
}

bool RunningServer::runStep(const QStringList &arguments)
{
    QProcess step;
    // Every step gets the same database and storage paths, so serve opens the data that init and
    // seed-demo wrote.
    step.start(serverBinary(),
        arguments
            + QStringList { u"--db"_s, m_dir.filePath(u"tamsel.sqlite"_s), u"--storage"_s,
                m_dir.filePath(u"storage"_s) });
    // A timeout, a crash or a non-zero exit all count as failure; the message names the step by
    // its first argument.
    if (!step.waitForFinished(stepTimeoutMs) || step.exitStatus() != QProcess::NormalExit
        || step.exitCode() != 0) {
        m_error = u"tamsel-server %1 : %2"_s.arg(
            arguments.first(), QString::fromUtf8(step.readAllStandardError()));
        return false;
    }
    return true;
}

void RunningServer::startServing()
{
    m_serve.start(serverBinary(),
        { u"serve"_s, u"--port"_s, u"0"_s, u"--threads"_s, u"4"_s, u"--db"_s,
            m_dir.filePath(u"tamsel.sqlite"_s), u"--storage"_s, m_dir.filePath(u"storage"_s) });
    static const QRegularExpression listening(u"écoute sur http://[^:]+:(\\d+)"_s);
    QByteArray out;
    const QDeadlineTimer deadline(stepTimeoutMs);
    while (!deadline.hasExpired() && m_serve.state() != QProcess::NotRunning) {
        m_serve.waitForReadyRead(200);
        // Output is accumulated because the listening line may arrive in several chunks; port 0
        // lets the server choose, so that line is the only way to learn it.
        out += m_serve.readAllStandardOutput();
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(out));
        if (match.hasMatch()) {
            m_port = match.captured(1).toInt();
            return;
        }
    }
    m_error = u"tamsel-server serve : %1"_s.arg(QString::fromUtf8(m_serve.readAllStandardError()));
}
