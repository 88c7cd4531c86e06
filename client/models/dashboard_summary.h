#pragma once

// The day's figures of the shop as the server computes them, shown on the home screen's header.

#include <QtGlobal>

#include <nlohmann/json.hpp>

struct DashboardSummary {
    double todaySales = 0.0; // "today_sales"
    double todayPurchases = 0.0; // "today_purchases"
    qint64 todayCount = 0; // "today_count"

    // Read from the whole answer. Each key may be any JSON number; an absent or null key gives 0
    // and "today_count" is truncated toward zero (3.9 gives 3). Throws JsonReadError when the
    // answer is not an object, when a key holds something other than a number, and for a count
    // beyond 64 bits.
    static DashboardSummary fromJson(const nlohmann::json &json);

    friend bool operator==(const DashboardSummary &, const DashboardSummary &) = default;
};
