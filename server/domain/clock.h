#pragma once

// Where the server reads the current time. Tests and the demo seeding move a manual clock, so
// that "today", day filters and monthly reports can be exercised on chosen dates.

#include <QDateTime>

#include <atomic>

namespace tamsel
{

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that only moves when told; safe to read from the worker threads.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(const QDateTime &start)
        : m_msecs(start.toMSecsSinceEpoch())
    {
    }
    QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(m_msecs.load()); }
    void set(const QDateTime &when) { m_msecs.store(when.toMSecsSinceEpoch()); }
    void advanceSeconds(qint64 seconds) { m_msecs.fetch_add(seconds * 1000); }

private:
    std::atomic<qint64> m_msecs;
};

} // namespace tamsel
