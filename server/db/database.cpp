#include "db/database.h"

#include "db/query.h"

#include <QSqlError>
#include <QThread>

#include <atomic>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// Shared by all threads; fetch_add hands each Database a distinct id, so two objects on one file
// never share a connection name.
std::atomic<int> g_nextDatabaseId { 1 };

// The connections this thread opened, by database id; closed when the thread ends.
struct ThreadConnections {
    std::unordered_map<int, QString> names;

    ~ThreadConnections()
    {
        for (const auto &[id, name] : names) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
};

thread_local ThreadConnections t_connections;

constexpr int kBusyTimeoutMs = 15000;

} // namespace

Database::Database(QString path)
    : m_path(std::move(path))
    , m_id(g_nextDatabaseId.fetch_add(1))
{
}

Database::~Database()
{
    // Worker threads have ended and closed theirs; only this thread's connection is left.
    const auto it = t_connections.names.find(m_id);
    if (it == t_connections.names.end())
        return;
    const QString name = it->second;
    t_connections.names.erase(it);
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase Database::connection()
{
    const auto it = t_connections.names.find(m_id);
    if (it != t_connections.names.end())
        return QSqlDatabase::database(it->second, false);

    // The id separates Database objects and the thread id separates workers, because QtSql
    // connection names are process-wide.
    const QString name
        = u"tamsel-%1-%2"_s.arg(m_id).arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
    db.setDatabaseName(m_path);
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(kBusyTimeoutMs));
    if (!db.open()) {
        const QString error = db.lastError().text();
        // The local handle is dropped first so that removeDatabase finds no copy still using the
        // connection.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw SqlError(
            "cannot open database " + m_path.toStdString() + ": " + error.toStdString(), false);
    }
    t_connections.names.emplace(m_id, name);
    exec(db, u"PRAGMA journal_mode = WAL"_s);
    exec(db, u"PRAGMA synchronous = FULL"_s);
    exec(db, u"PRAGMA foreign_keys = ON"_s);
    return db;
}

} // namespace tamsel
