/*
 * RAII wrappers for SQLite writes. WriteTransaction opens an immediate transaction and rolls it
 * back on destruction unless commit() succeeded. Savepoint nests a named savepoint inside it and
 * undoes only its own part unless release() is called.
 */
#include "db/write_transaction.h"

#include "db/query.h"

#include <thread>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{
constexpr int kBeginAttempts = 5;
}

WriteTransaction::WriteTransaction(QSqlDatabase db)
    : m_db(std::move(db))
{
    // A busy error is retried up to kBeginAttempts times, yielding between tries. Any other error,
    // or a busy error on the last try, propagates.
    for (int attempt = 1;; ++attempt) {
        try {
            exec(m_db, u"BEGIN IMMEDIATE"_s);
            m_open = true;
            return;
        } catch (const SqlError &error) {
            if (!error.busy() || attempt == kBeginAttempts)
                throw;
            std::this_thread::yield();
        }
    }
}

WriteTransaction::~WriteTransaction()
{
    if (!m_open)
        return;
    try {
        exec(m_db, u"ROLLBACK"_s);
    } catch (const SqlError &) {
        // The connection is unusable; SQLite rolls back on its own when it closes.
    }
}

void WriteTransaction::commit()
{
    exec(m_db, u"COMMIT"_s);
    // m_open is cleared only after COMMIT succeeds, so if COMMIT throws, the destructor still
    // rolls back.
    m_open = false;
}

Savepoint::Savepoint(QSqlDatabase &db, QString name)
    : m_db(db)
    , m_name(std::move(name))
{
    exec(m_db, u"SAVEPOINT "_s + m_name);
}

Savepoint::~Savepoint()
{
    if (!m_open)
        return;
    try {
        // ROLLBACK TO keeps the savepoint open, so RELEASE follows to remove it.
        exec(m_db, u"ROLLBACK TO "_s + m_name);
        exec(m_db, u"RELEASE "_s + m_name);
    } catch (const SqlError &) {
        // The enclosing transaction rolls back everything.
    }
}

void Savepoint::release()
{
    exec(m_db, u"RELEASE "_s + m_name);
    m_open = false;
}

} // namespace tamsel
