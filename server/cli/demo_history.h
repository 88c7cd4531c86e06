#pragma once

// Six months of life of the demonstration shop: daily sales (some with a discount, a partial
// payment, nothing paid yet, or cancelled), regular purchases from suppliers, and debts settled
// later. The plan is drawn from a seeded generator, so every demo shop is the same; the opening
// stock is worked out so that today's stock is the catalogue's "stock" figure.

#include "cli/demo_catalogue.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <optional>
#include <random>
#include <vector>

namespace tamsel
{

struct DemoItem {
    std::size_t category = 0;
    const DemoProduct *product = nullptr;
};

// Every product of demoCatalogue(), in order.
std::vector<DemoItem> demoItems();

struct PlannedLine {
    std::size_t item = 0;
    Milli quantity = 0;
    Cents unitPrice = 0;
    Cents purchasePrice = 0;
};

struct PlannedTransaction {
    QDateTime when;
    std::string type;
    std::vector<PlannedLine> lines;
    Cents discount = 0;
    Cents paid = 0;
    int customer = -1; // index in demoCustomers()
    bool cancel = false;
    bool byManager = false;
    std::optional<QDateTime> settledAt; // a later payment: half of the rest, or all of it
};

struct DemoHistory {
    std::vector<PlannedTransaction> transactions; // in time order
    std::vector<Milli> openingStock; // per item
};

DemoHistory planDemoHistory(const std::vector<DemoItem> &items, const QDateTime &start,
    const QDateTime &now, std::mt19937 &random);

// Records the plan through the same rules as the API, inside the caller's write transaction.
void recordDemoHistory(QSqlDatabase &db, std::int64_t shopId, std::int64_t managerId,
    std::int64_t cashierId, const DemoHistory &history, const std::vector<std::int64_t> &productIds,
    const std::vector<std::int64_t> &customerIds, const QDateTime &now);

} // namespace tamsel
