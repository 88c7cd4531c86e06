/*
 * Reads the day's sales, purchases and transaction count from the summary answer, taking each
 * absent or null key as 0.
 */
#include "models/dashboard_summary.h"

#include "core/json_read.h"

#include <cmath>

using namespace JsonRead;

DashboardSummary DashboardSummary::fromJson(const nlohmann::json &json)
{
    requireObject(json, "résumé du jour");
    DashboardSummary summary;
    summary.todaySales = optNumber(json, "today_sales").value_or(0.0);
    summary.todayPurchases = optNumber(json, "today_purchases").value_or(0.0);
    const double count = std::trunc(optNumber(json, "today_count").value_or(0.0));
    // Converting a double outside the 64-bit range is undefined; such a count is garbage anyway.
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The negated form also refuses NaN and infinities, which fail the comparison; a count of 1e19
    // is beyond 2^63 and throws, while -2^63 itself passes.
    if (!(count >= -limit && count < limit))
        throw JsonReadError("Réponse illisible : \"today_count\" n'est pas un nombre utilisable.");
    summary.todayCount = qint64(count);
    return summary;
}
