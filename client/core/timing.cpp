#include "core/timing.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <cmath>

Timing::Timing(double scale)
{
    setScale(scale);
}

void Timing::setScale(double scale)
{
    m_scale = std::isfinite(scale) && scale > 0 ? scale : 0.0;
}

std::chrono::milliseconds Timing::scaled(std::chrono::milliseconds duration) const
{
    const double ms = std::round(double(duration.count()) * m_scale);
    return std::chrono::milliseconds(ms > 0 ? qint64(ms) : 0);
}

QCoro::Task<> Timing::delay(std::chrono::milliseconds duration) const
{
    // The timer lives in this coroutine's frame: nothing of the Timing object is touched after
    // the wait, so the Timing may go away meanwhile.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(scaled(duration));
    co_await timer;
}
