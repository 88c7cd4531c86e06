#pragma once

// The SQLite database file and its connections.
//
// QtSql connections may only be used by the thread that opened them, and the HTTP server answers
// on a pool of worker threads, so each thread gets its own connection the first time it asks.
// Every connection runs in WAL mode (readers never wait for the writer), with foreign keys on,
// full synchronisation (a recorded sale survives a power cut) and a busy timeout so that
// concurrent writers queue instead of failing.

#include <QSqlDatabase>
#include <QString>

namespace tamsel
{

class Database
{
public:
    explicit Database(QString path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The calling thread's open connection; throws SqlError when the file cannot be opened.
    QSqlDatabase connection();
    const QString &path() const { return m_path; }

private:
    QString m_path;
    int m_id;
};

} // namespace tamsel
