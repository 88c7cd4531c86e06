#pragma once

// One database transaction that writes.
//
// It starts with BEGIN IMMEDIATE, which takes SQLite's write lock at once: two sales of the same
// product are then applied one after the other and neither stock update is lost. A writer that
// finds the lock taken waits (busy timeout) and then retries a few times. Anything not committed
// is rolled back when the object goes away, so an exception leaves nothing half-written.

#include <QSqlDatabase>
#include <QString>

namespace tamsel
{

class WriteTransaction
{
public:
    explicit WriteTransaction(QSqlDatabase db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    QSqlDatabase &db() { return m_db; }
    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

// A savepoint inside a write transaction: a failing part is undone without losing the rest.
class Savepoint
{
public:
    Savepoint(QSqlDatabase &db, QString name);
    ~Savepoint();
    void release();

private:
    QSqlDatabase &m_db;
    QString m_name;
    bool m_open = true;
};

} // namespace tamsel
