#pragma once

// The real tamsel-server program, started for one test on a fresh database with the demo shop
// (manager "gerant", cashier "caissier"), listening on a port the system chose, and stopped when
// the object goes. Start-up failures are reported by `error()` rather than thrown so a test can
// QVERIFY2 on them with the server's own words.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class RunningServer
{
public:
    static QString managerPassword() { return QStringLiteral("gerant-demo-1"); }
    static QString cashierPassword() { return QStringLiteral("caissier-demo-1"); }

    RunningServer();
    ~RunningServer();
    RunningServer(const RunningServer &) = delete;
    RunningServer &operator=(const RunningServer &) = delete;

    bool isRunning() const { return m_port > 0; }
    QString error() const { return m_error; }
    // "http://127.0.0.1:<port>", the client's base address.
    QString baseUrl() const;

private:
    bool runStep(const QStringList &arguments);
    void startServing();

    QTemporaryDir m_dir;
    QProcess m_serve;
    int m_port = 0;
    QString m_error;
};
