#pragma once

// The totals of the transactions that match the list's current filters, as the server sums them.

#include <QtGlobal>

#include <nlohmann/json.hpp>

struct TransactionSummary {
    double totalSales = 0.0;
    double totalPurchases = 0.0;
    double totalProfit = 0.0; // estimated; may be negative
    qint64 totalCount = 0;

    // The four keys must be present JSON numbers; "total_count" is truncated to an integer
    // (12.0 gives 12). Throws JsonReadError otherwise, and for a count beyond 64 bits.
    static TransactionSummary fromJson(const nlohmann::json &json);

    friend bool operator==(const TransactionSummary &, const TransactionSummary &) = default;
};
