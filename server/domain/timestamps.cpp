/*
 * Converts between QDateTime and the stored UTC text, and from the stored text to local ISO time
 * with its offset. Day bounds start from the local start of day and are then stored in UTC.
 * Comparing stored texts against them gives the half-open range [start, end).
 */
#include "domain/timestamps.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{
const QString kStoredFormat = u"yyyy-MM-dd HH:mm:ss"_s;
}

std::string storedTime(const QDateTime &when)
{
    return when.toUTC().toString(kStoredFormat).toStdString();
}

QDateTime fromStoredTime(const std::string &stored)
{
    QDateTime utc = QDateTime::fromString(QString::fromStdString(stored), kStoredFormat);
    // The stored text carries no zone, so its wall-clock time is read and then marked as UTC
    // instead of local time.
    utc.setTimeZone(QTimeZone::utc());
    return utc;
}

std::string clientTime(const std::string &stored)
{
    const QDateTime local = fromStoredTime(stored).toLocalTime();
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate).toStdString();
}

std::string localDayStart(const QDate &day)
{
    return storedTime(day.startOfDay());
}

std::string localDayEnd(const QDate &day)
{
    // The end is the next day's start rather than 23:59:59, so a day with a clock change still
    // ends exactly where the next one starts.
    return storedTime(day.addDays(1).startOfDay());
}

} // namespace tamsel
