// Lists and figures of sales and purchases. Cancelled transactions appear only in their own list.
//
// GET /api/transactions/{shopId}?page&per_page&date_from&date_to&type
//   200 {"transactions": {"data": [Transaction], "current_page", "last_page", "per_page",
//        "total"}, "summary": {"total_sales", "total_purchases", "total_profit", "total_count"}}
//   60 a page by default, newest first; dates are "yyyy-MM-dd" days, the last one included
//   whole; type "sale" or "purchase". 422 for a bad date, type or page.
// GET /api/transactions/{shopId}/unpaid    200 {"transactions"} pending or partial, newest first
// GET /api/transactions/{shopId}/canceled  200 {"transactions"} newest first
// GET /api/transactions/{shopId}/summary   200 {"today_sales", "today_purchases", "today_count"}
//   over the server's current day

#include "api/record_json.h"
#include "api/routes.h"
#include "db/transaction_store.h"
#include "domain/timestamps.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// Used when per_page is absent; an explicit value must lie between 1 and kMaxPerPage.
constexpr std::int64_t kDefaultPerPage = 60;
constexpr std::int64_t kMaxPerPage = 200;

// Reads an optional day of at most 10 characters. An absent or empty value means no bound. Text
// that QDate cannot read as yyyy-MM-dd gives a 422 on that key, and so does a 30th of February,
// since that day fails isValid.
std::optional<QDate> dayParameter(const Input &in, const std::string &key, const std::string &label)
{
    const std::optional<std::string> text = in.optText(key, label, 10);
    if (!text || text->empty())
        return std::nullopt;
    const QDate day = QDate::fromString(QString::fromStdString(*text), u"yyyy-MM-dd"_s);
    if (!day.isValid())
        throw ApiError::invalid(
            key, "La date « " + *text + " » n'est pas valide (format attendu : AAAA-MM-JJ).");
    return day;
}

nlohmann::json transactionList(QSqlDatabase &db, const std::vector<std::int64_t> &ids)
{
    nlohmann::json list = nlohmann::json::array();
    for (const TransactionRecord &t : loadTransactions(db, ids))
        list.push_back(transactionJson(t));
    return list;
}

// Checks that the shop is the caller's before reading any query value. It then validates paging,
// days and type, computes totals over the whole filtered set, and fetches ids for one page only.
void pagedList(RequestContext &ctx)
{
    const std::int64_t shopId = ctx.pathId(1, "Boutique introuvable.");
    ctx.requireOwnShop(shopId);
    const Input in = ctx.query();
    const std::int64_t page = in.optInteger("page", "page").value_or(1);
    const std::int64_t perPage
        = in.optInteger("per_page", "nombre par page").value_or(kDefaultPerPage);
    // The upper bound keeps (page - 1) * perPage small, at most 999999 * 200, far inside int64.
    if (page < 1 || page > 1'000'000)
        throw ApiError::invalid("page", "Le numéro de page doit être un entier positif.");
    if (perPage < 1 || perPage > kMaxPerPage)
        throw ApiError::invalid("per_page",
            "Le nombre par page doit être compris entre 1 et " + std::to_string(kMaxPerPage) + ".");

    TransactionFilter filter;
    filter.shopId = shopId;
    const std::optional<QDate> from = dayParameter(in, "date_from", "date de début");
    const std::optional<QDate> to = dayParameter(in, "date_to", "date de fin");
    if (from && to && *from > *to)
        throw ApiError::invalid("date_from", "La date de début doit précéder la date de fin.");
    // from becomes the start of its local day and to the end of its local day, so from equal to to
    // covers that whole day.
    if (from)
        filter.from = localDayStart(*from);
    if (to)
        filter.until = localDayEnd(*to);
    // An empty value or "all" leaves filter.type unset, so both kinds are included; any other
    // value than sale or purchase gives a 422.
    const std::string type = in.optText("type", "type", 20).value_or("");
    if (type == "sale" || type == "purchase")
        filter.type = type;
    else if (!type.empty() && type != "all")
        throw ApiError::invalid("type", "Le type doit être « sale », « purchase » ou « all ».");

    QSqlDatabase db = ctx.db();
    // Totals use the same filter as the page, so the summary describes every matching transaction,
    // not only the rows shown.
    const TransactionTotals totals = transactionTotals(db, filter);
    // Ceiling division with a floor of 1: 61 transactions at 60 per page give (61 + 59) / 60 = 2
    // pages, and zero transactions still report one page.
    const std::int64_t lastPage = std::max<std::int64_t>(1, (totals.count + perPage - 1) / perPage);
    // The offset skips earlier pages, so page 3 at 60 per page starts at row 120. A page beyond
    // lastPage is not rejected here.
    const std::vector<std::int64_t> ids
        = findTransactionIds(db, filter, perPage, (page - 1) * perPage);
    ctx.reply(
        { { "transactions",
              { { "data", transactionList(db, ids) }, { "current_page", page },
                  { "last_page", lastPage }, { "per_page", perPage }, { "total", totals.count } } },
            { "summary",
                { { "total_sales", centsToDouble(totals.sales) },
                    { "total_purchases", centsToDouble(totals.purchases) },
                    { "total_profit", centsToDouble(totals.profit) },
                    { "total_count", totals.count } } } });
}

// Shared by the unpaid and canceled routes. Only the shop and the state are set, and no page size
// or offset is passed, so no date or paging limit is applied by this code.
void stateList(RequestContext &ctx, TransactionFilter::State state)
{
    const std::int64_t shopId = ctx.pathId(1, "Boutique introuvable.");
    ctx.requireOwnShop(shopId);
    TransactionFilter filter;
    filter.shopId = shopId;
    filter.state = state;
    QSqlDatabase db = ctx.db();
    ctx.reply({ { "transactions", transactionList(db, findTransactionIds(db, filter)) } });
}

void daySummary(RequestContext &ctx)
{
    const std::int64_t shopId = ctx.pathId(1, "Boutique introuvable.");
    ctx.requireOwnShop(shopId);
    // The day comes from the app clock converted to local time, matching the local day bounds that
    // localDayStart and localDayEnd give the dated list.
    const QDate today = ctx.app.clock.now().toLocalTime().date();
    TransactionFilter filter;
    filter.shopId = shopId;
    filter.from = localDayStart(today);
    filter.until = localDayEnd(today);
    QSqlDatabase db = ctx.db();
    const TransactionTotals totals = transactionTotals(db, filter);
    ctx.reply({ { "today_sales", centsToDouble(totals.sales) },
        { "today_purchases", centsToDouble(totals.purchases) }, { "today_count", totals.count } });
}

} // namespace

// Every route here needs Access::Staff, and the shop id is the first regex capture, which handlers
// read with pathId(1).
void registerTransactionListRoutes(Router &router)
{
    router.get(R"(/api/transactions/(\d+))", Access::Staff, pagedList);
    router.get(R"(/api/transactions/(\d+)/unpaid)", Access::Staff,
        [](RequestContext &ctx) { stateList(ctx, TransactionFilter::State::Unpaid); });
    router.get(R"(/api/transactions/(\d+)/canceled)", Access::Staff,
        [](RequestContext &ctx) { stateList(ctx, TransactionFilter::State::Canceled); });
    router.get(R"(/api/transactions/(\d+)/summary)", Access::Staff, daySummary);
}

} // namespace tamsel
