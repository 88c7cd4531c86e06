/*
 * Turns the catalogue into a flat item list, draws a day-by-day plan of sales and supplier orders
 * from one random generator, then replays the plan into the database. planDemoHistory calls
 * planSale and planPurchase for each day and sorts the results by time. It then works back from
 * today's catalogue stock to the opening stock of each item. recordDemoHistory needs the product
 * and customer ids that the caller created from the same item order. Adding, removing or
 * reordering any random() call shifts every later draw.
 */
#include "cli/demo_history.h"

#include "db/transaction_writer.h"
#include "domain/timestamps.h"

#include <algorithm>

namespace tamsel
{

namespace
{

// A sale price counts only when it is present and above zero; otherwise the history price is used.
// A product with neither gives 0, and planSale skips it.
Cents saleUnitPrice(const DemoProduct &p)
{
    return p.salePrice && *p.salePrice > 0 ? *p.salePrice : p.historyPrice;
}

// Without a purchase price, cost is 70% of the selling price, rounded down: 110 000 cents gives 77
// 000.
Cents purchaseUnitPrice(const DemoProduct &p)
{
    if (p.purchasePrice && *p.purchasePrice > 0)
        return *p.purchasePrice;
    return saleUnitPrice(p) * 7 / 10;
}

Cents roundTo50(Cents cents)
{
    return cents / 5000 * 5000;
}

// Draws 1 to 3 lines, and the same item may appear twice. Lines without a price are dropped, so an
// empty sale can come back; in that case no amounts are drawn and the caller discards it.
PlannedTransaction planSale(
    const std::vector<DemoItem> &items, const QDateTime &when, std::mt19937 &random)
{
    PlannedTransaction sale;
    sale.when = when;
    sale.type = "sale";
    const int lineCount = 1 + static_cast<int>(random() % 3);
    for (int l = 0; l < lineCount; ++l) {
        const std::size_t item = random() % items.size();
        const DemoProduct &p = *items[item].product;
        if (saleUnitPrice(p) == 0)
            continue; // nothing to sell it at
        // Quantities are in thousandths of a unit: goods get 1 to 3 units, services 1 to 5, and
        // one in ten first-category lines becomes 500.
        Milli quantity = (1 + static_cast<Milli>(random() % 3)) * 1000;
        if (p.service)
            quantity = (1 + static_cast<Milli>(random() % 5)) * 1000;
        else if (items[item].category == 0 && random() % 10 == 0)
            quantity = 500; // half a bag, sold by weight
        sale.lines.push_back(
            PlannedLine { item, quantity, saleUnitPrice(p), p.purchasePrice.value_or(0) });
    }
    if (sale.lines.empty())
        return sale;
    Cents total = 0;
    for (const PlannedLine &line : sale.lines)
        total += lineAmount(line.quantity, line.unitPrice);
    // About 15% of sales get a 5% or 10% discount, rounded down to 50 francs: a total of 730 000
    // cents at 5% gives 36 500, which becomes 35 000.
    if (random() % 100 < 15)
        sale.discount = roundTo50(total * (random() % 2 == 0 ? 5 : 10) / 100);
    const Cents net = total - sale.discount;
    // 75 in 100 sales are paid in full. 13 in 100 pay 30% to 69% of the net amount, rounded down
    // to 50 francs. The other 12 keep paid at 0, an open debt.
    const unsigned payment = random() % 100;
    if (payment < 75) {
        sale.paid = net;
    } else if (payment < 88) {
        sale.paid = roundTo50(net * (30 + random() % 40) / 100);
    }
    // An unpaid balance always gets a customer. The second draw happens only when the sale is paid
    // up.
    if (sale.paid < net || random() % 100 < 30)
        sale.customer = static_cast<int>(random() % 12);
    sale.cancel = random() % 100 < 2;
    sale.byManager = random() % 5 == 0;
    return sale;
}

// At most five distinct lines of 6 to 23 units each, at cost. Services, items without a cost and
// repeats are skipped, so the order can be empty.
PlannedTransaction planPurchase(
    const std::vector<DemoItem> &items, const QDateTime &when, std::mt19937 &random)
{
    PlannedTransaction purchase;
    purchase.when = when;
    purchase.type = "purchase";
    purchase.byManager = true;
    const int lineCount = 3 + static_cast<int>(random() % 3);
    std::vector<std::size_t> chosen;
    for (int l = 0; l < lineCount; ++l) {
        const std::size_t item = random() % items.size();
        const DemoProduct &p = *items[item].product;
        if (p.service || purchaseUnitPrice(p) == 0
            || std::find(chosen.begin(), chosen.end(), item) != chosen.end())
            continue;
        chosen.push_back(item);
        const Milli quantity = (6 + static_cast<Milli>(random() % 18)) * 1000;
        purchase.lines.push_back(
            PlannedLine { item, quantity, purchaseUnitPrice(p), purchaseUnitPrice(p) });
    }
    Cents total = 0;
    for (const PlannedLine &line : purchase.lines)
        total += lineAmount(line.quantity, line.unitPrice);
    purchase.paid = random() % 100 < 80 ? total : roundTo50(total / 2);
    return purchase;
}

} // namespace

std::vector<DemoItem> demoItems()
{
    std::vector<DemoItem> items;
    const std::vector<DemoCategory> &catalogue = demoCatalogue();
    for (std::size_t c = 0; c < catalogue.size(); ++c) {
        for (const DemoProduct &product : catalogue[c].products)
            items.push_back(DemoItem { c, &product });
    }
    return items;
}

DemoHistory planDemoHistory(const std::vector<DemoItem> &items, const QDateTime &start,
    const QDateTime &now, std::mt19937 &random)
{
    DemoHistory history;
    int dayNumber = 0;
    for (QDate day = start.date(); day <= now.date(); day = day.addDays(1), ++dayNumber) {
        const bool sunday = day.dayOfWeek() == 7;
        const int sales
            = sunday ? 1 + static_cast<int>(random() % 3) : 3 + static_cast<int>(random() % 5);
        // Opening hours 8:00–20:00; today, only up to now, so the day's figures are not empty.
        const QDateTime opening(day, QTime(8, 0));
        // Past days spread sales over twelve hours from 8:00. Today runs from midnight to now,
        // with a minimum of 1 so the modulus is never zero.
        const qint64 span = day == now.date()
            ? std::max<qint64>(1, QDateTime(day, QTime(0, 0)).secsTo(now))
            : 43200;
        const QDateTime dayStart = day == now.date() ? QDateTime(day, QTime(0, 0)) : opening;
        for (int s = 0; s < sales; ++s) {
            const QDateTime when = dayStart.addSecs(static_cast<qint64>(random()) % span);
            if (when <= start || when >= now)
                continue;
            PlannedTransaction sale = planSale(items, when, random);
            if (sale.lines.empty())
                continue;
            // Half of the debts are settled some days later.
            const QDateTime settled = when.addDays(1 + random() % 10);
            if (random() % 2 == 0 && settled < now)
                sale.settledAt = settled;
            history.transactions.push_back(std::move(sale));
        }
        if (dayNumber % 5 == 2) {
            const QDateTime when = QDateTime(day, QTime(7, 30));
            if (when > start && when < now) {
                PlannedTransaction purchase = planPurchase(items, when, random);
                if (!purchase.lines.empty())
                    history.transactions.push_back(std::move(purchase));
            }
        }
    }
    // Sales of one day are drawn in random order and the purchase comes after them. stable_sort
    // keeps generation order among equal times.
    std::stable_sort(history.transactions.begin(), history.transactions.end(),
        [](const auto &a, const auto &b) { return a.when < b.when; });

    // Opening stock = today's stock − what the history moved.
    std::vector<Milli> moved(items.size(), 0);
    for (const PlannedTransaction &t : history.transactions) {
        if (t.cancel)
            continue;
        for (const PlannedLine &line : t.lines)
            moved[line.item] += t.type == "sale" ? -line.quantity : line.quantity;
    }
    // Today's stock in thousandths minus the net movement. Stock 18, with 30 000 sold and 20 000
    // bought, gives 18 000 − (−10 000) = 28 000. A negative result is clamped to 0.
    for (std::size_t i = 0; i < items.size(); ++i)
        history.openingStock.push_back(
            std::max<Milli>(0, items[i].product->stock * 1000 - moved[i]));
    return history;
}

void recordDemoHistory(QSqlDatabase &db, std::int64_t shopId, std::int64_t managerId,
    std::int64_t cashierId, const DemoHistory &history, const std::vector<std::int64_t> &productIds,
    const std::vector<std::int64_t> &customerIds, const QDateTime &now)
{
    for (const PlannedTransaction &planned : history.transactions) {
        NewTransaction input;
        input.type = planned.type;
        input.discount = planned.discount;
        input.paid = planned.paid;
        if (planned.customer >= 0)
            input.clientId = customerIds[static_cast<std::size_t>(planned.customer)];
        Cents total = 0;
        for (const PlannedLine &line : planned.lines) {
            input.lines.push_back(LineInput {
                productIds[line.item], line.quantity, line.unitPrice, line.purchasePrice });
            total += lineAmount(line.quantity, line.unitPrice);
        }
        const std::int64_t userId = planned.byManager ? managerId : cashierId;
        const std::int64_t id
            = recordTransaction(db, shopId, userId, input, storedTime(planned.when));
        if (planned.cancel) {
            cancelTransaction(db, shopId, id, storedTime(planned.when.addSecs(1800)));
            continue;
        }
        const Cents net = total - planned.discount;
        const Cents remaining = net - std::min(planned.paid, net);
        if (!planned.settledAt || remaining <= 0 || *planned.settledAt >= now)
            continue;
        // Half the rest, rounded down to whole francs: 123 457 cents gives 61 700. If that rounds
        // to 0, the whole rest is paid. A sale with nothing paid yet is settled in full.
        const Cents half = remaining / 2 / 100 * 100;
        if (planned.paid > 0)
            addInstallment(db, shopId, cashierId, id, half > 0 ? half : remaining, "Espèce",
                storedTime(*planned.settledAt));
        else
            payInFull(db, shopId, cashierId, id, "Espèce", storedTime(*planned.settledAt));
    }
}

} // namespace tamsel
