#pragma once

// Small helpers around QSqlQuery: every statement is prepared and its values bound, failures
// become SqlError exceptions, and columns are read into standard types.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tamsel
{

class SqlError : public std::runtime_error
{
public:
    SqlError(const std::string &what, bool busy)
        : std::runtime_error(what)
        , m_busy(busy)
    {
    }
    // The database stayed locked by another writer for longer than the busy timeout.
    bool busy() const { return m_busy; }

private:
    bool m_busy;
};

// Values to bind.
QVariant sqlText(const std::string &text);
QVariant sqlOptText(const std::optional<std::string> &text);
QVariant sqlInt(std::int64_t value);
QVariant sqlOptInt(const std::optional<std::int64_t> &value);
QVariant sqlNull();

// Prepares, binds in order and runs a statement; throws SqlError on failure.
QSqlQuery exec(QSqlDatabase &db, const QString &sql, const std::vector<QVariant> &values = {});

// "?,?,?" for an IN list of n values (n >= 1).
QString placeholders(std::size_t count);

// Calls fn with the ids as bound values, a few hundred at a time (SQLite limits the values of
// one statement).
template <typename Fn> void forEachIdChunk(const std::vector<std::int64_t> &ids, Fn &&fn)
{
    constexpr std::size_t kChunk = 500;
    for (std::size_t start = 0; start < ids.size(); start += kChunk) {
        const std::size_t end = std::min(ids.size(), start + kChunk);
        std::vector<QVariant> values;
        values.reserve(end - start);
        for (std::size_t i = start; i < end; ++i)
            values.push_back(QVariant(static_cast<qlonglong>(ids[i])));
        fn(values);
    }
}

// Reading columns.
std::string textAt(const QSqlQuery &q, int column);
std::optional<std::string> optTextAt(const QSqlQuery &q, int column);
std::int64_t intAt(const QSqlQuery &q, int column);
std::optional<std::int64_t> optIntAt(const QSqlQuery &q, int column);

// The id of the row the last INSERT of this query made.
std::int64_t insertedId(const QSqlQuery &q);

} // namespace tamsel
