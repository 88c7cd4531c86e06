/*
 * Builds a TransactionSummary from a server JSON object. The object check runs first, then each of
 * the four keys is read as a required number. The count is truncated and range-checked before it
 * becomes a 64-bit integer, and any missing or unusable value ends in JsonReadError.
 */
#include "models/transaction_summary.h"

#include "core/json_read.h"

#include <cmath>

using namespace JsonRead;

namespace
{

// Turns an empty answer from optNumber into a JsonReadError naming the key, so a missing total
// never reads as zero.
double requiredNumber(const Json &json, const char *key)
{
    const std::optional<double> value = optNumber(json, key);
    if (!value)
        throw JsonReadError(std::string("Réponse illisible : \"") + key + "\" manque.");
    return *value;
}

} // namespace

TransactionSummary TransactionSummary::fromJson(const nlohmann::json &json)
{
    requireObject(json, "résumé");
    TransactionSummary summary;
    summary.totalSales = requiredNumber(json, "total_sales");
    summary.totalPurchases = requiredNumber(json, "total_purchases");
    summary.totalProfit = requiredNumber(json, "total_profit");
    const double count = std::trunc(requiredNumber(json, "total_count"));
    // Converting a double outside the 64-bit range is undefined; such a count is garbage anyway.
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The negated test also rejects NaN, for which both comparisons are false; -2^63 itself
    // passes, 2^63 does not.
    if (!(count >= -limit && count < limit))
        throw JsonReadError("Réponse illisible : \"total_count\" n'est pas un nombre utilisable.");
    summary.totalCount = qint64(count);
    return summary;
}
