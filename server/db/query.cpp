/*
 * Implements the query helpers: conversions from standard types to bound QVariants, a single
 * exec() that prepares, binds positionally and runs a statement, and readers that turn column
 * values back into standard types. The optional readers turn SQL NULL into nullopt. Failures raise
 * SqlError, flagged busy when SQLite reports a lock.
 */
#include "db/query.h"

#include <QSqlError>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{
bool isBusy(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // SQLITE_BUSY and SQLITE_LOCKED with their extended codes
    const int primary = code.toInt() & 0xff;
    return primary == 5 || primary == 6;
}
} // namespace

QVariant sqlText(const std::string &text)
{
    return QVariant(QString::fromStdString(text));
}

QVariant sqlOptText(const std::optional<std::string> &text)
{
    return text ? sqlText(*text) : sqlNull();
}

QVariant sqlInt(std::int64_t value)
{
    return QVariant(static_cast<qlonglong>(value));
}

QVariant sqlOptInt(const std::optional<std::int64_t> &value)
{
    return value ? sqlInt(*value) : sqlNull();
}

QVariant sqlNull()
{
    // A typed but valueless QVariant is null, so it binds as SQL NULL.
    return QVariant(QMetaType::fromType<QString>());
}

QSqlQuery exec(QSqlDatabase &db, const QString &sql, const std::vector<QVariant> &values)
{
    QSqlQuery q(db);
    // Forward-only lets the driver step through rows without caching them; callers only ever move
    // with next().
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw SqlError(
            "prepare failed: " + q.lastError().text().toStdString() + " in " + sql.toStdString(),
            isBusy(q.lastError()));
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!q.exec())
        throw SqlError(
            "query failed: " + q.lastError().text().toStdString() + " in " + sql.toStdString(),
            isBusy(q.lastError()));
    return q;
}

QString placeholders(std::size_t count)
{
    QString list;
    // About two characters per value, one spare because the first value has no comma.
    list.reserve(static_cast<qsizetype>(count * 2));
    for (std::size_t i = 0; i < count; ++i)
        list += i == 0 ? u"?"_s : u",?"_s;
    return list;
}

std::string textAt(const QSqlQuery &q, int column)
{
    return q.value(column).toString().toStdString();
}

std::optional<std::string> optTextAt(const QSqlQuery &q, int column)
{
    const QVariant v = q.value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toString().toStdString();
}

std::int64_t intAt(const QSqlQuery &q, int column)
{
    return q.value(column).toLongLong();
}

std::optional<std::int64_t> optIntAt(const QSqlQuery &q, int column)
{
    const QVariant v = q.value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

std::int64_t insertedId(const QSqlQuery &q)
{
    return q.lastInsertId().toLongLong();
}

} // namespace tamsel
