#pragma once

// Every wait of the application (splash minimum, pauses, notice bar, shimmer sweep, host lookup
// limit) is read from one Timing object handed down through the AppContext. Tests set a small
// scale so that the suite never waits for real; the application keeps the scale at 1.

#include <QCoro/QCoroTask>

#include <chrono>

class Timing
{
public:
    // The named durations, unscaled. Callers pass them through scaled() or delay().
    static constexpr std::chrono::milliseconds splashMinimum { 2000 };
    static constexpr std::chrono::milliseconds splashPause { 3000 };
    static constexpr std::chrono::milliseconds noticeBar { 4000 };
    static constexpr std::chrono::milliseconds hostLookupLimit { 4000 };
    static constexpr std::chrono::milliseconds shimmerSweep { 1100 };
    static constexpr std::chrono::milliseconds maintenancePause { 1400 };
    static constexpr std::chrono::milliseconds valuationPause { 1300 };

    explicit Timing(double scale = 1.0);

    // A scale of 0 makes every wait end at the next turn of the event loop; negative
    // scales are treated as 0.
    void setScale(double scale);
    double scale() const { return m_scale; }

    // The duration after scaling, rounded to whole milliseconds, never negative.
    std::chrono::milliseconds scaled(std::chrono::milliseconds duration) const;

    // Resumes the awaiting coroutine after the scaled duration, from the event loop.
    QCoro::Task<> delay(std::chrono::milliseconds duration) const;

private:
    double m_scale = 1.0;
};
