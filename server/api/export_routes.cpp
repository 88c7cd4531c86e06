// The activity export.
//
// GET /api/shop/{shopId}/transactions/export?start_date=dd/MM/yyyy&end_date=dd/MM/yyyy
//   manager only; both days included whole (yyyy-MM-dd is accepted too)
//   200 the workbook (layout in domain/activity_report.h) as an attachment
//   422 {"message", "errors"} a missing or unreadable date, an end before the start, or a period
//   longer than ten years

#include "api/export_workbook.h"
#include "api/routes.h"
#include "db/account_store.h"
#include "db/transaction_store.h"
#include "domain/activity_report.h"
#include "domain/timestamps.h"

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// Reads a text of at most 10 characters, trying day-first dd/MM/yyyy before yyyy-MM-dd. A text
// that neither form accepts gives a 422 on that key.
QDate exportDay(const Input &in, const std::string &key, const std::string &label)
{
    const std::string text = in.requiredText(key, label, 10);
    QDate day = QDate::fromString(QString::fromStdString(text), u"dd/MM/yyyy"_s);
    if (!day.isValid())
        day = QDate::fromString(QString::fromStdString(text), u"yyyy-MM-dd"_s);
    if (!day.isValid())
        throw ApiError::invalid(
            key, "La date « " + text + " » n'est pas valide (format attendu : JJ/MM/AAAA).");
    return day;
}

void exportActivity(RequestContext &ctx)
{
    const std::int64_t shopId = ctx.pathId(1, "Boutique introuvable.");
    ctx.requireOwnShop(shopId);
    const Input in = ctx.query();
    const QDate first = exportDay(in, "start_date", "date de début");
    const QDate last = exportDay(in, "end_date", "date de fin");
    // An end on the same day as the start is allowed, and an end before it is rejected.
    if (last < first)
        throw ApiError::invalid("end_date", "La date de fin doit suivre la date de début.");
    // Exactly ten years passes. Only an end after the start plus ten years is rejected.
    if (first.addYears(10) < last)
        throw ApiError::invalid("end_date", "La période ne peut pas dépasser dix ans.");

    QSqlDatabase db = ctx.db();
    TransactionFilter filter;
    filter.shopId = shopId;
    // The first day counts from its local start and the last day up to its local end, so both days
    // are included whole.
    filter.from = localDayStart(first);
    filter.until = localDayEnd(last);
    const std::vector<TransactionRecord> transactions
        = loadTransactions(db, findTransactionIds(db, filter));
    const std::optional<ShopRecord> shop = findShop(db, shopId);
    // A shop that is not found leaves its name empty in the title instead of failing the export.
    const std::string title = "Bilan d'activité " + (shop ? shop->name : std::string()) + " du "
        + first.toString(u"dd/MM/yyyy"_s).toStdString() + " au "
        + last.toString(u"dd/MM/yyyy"_s).toStdString();
    // The transactions are grouped by month between first and last, laid out as sheets, and
    // written to bytes in memory.
    const std::string workbook
        = writeWorkbook(title, activitySheets(monthlyFigures(first, last, transactions)));

    // The file name uses ISO days, which hold no slashes, unlike the dd/MM/yyyy days in the title.
    const std::string fileName = "bilan_activite_" + first.toString(Qt::ISODate).toStdString() + "_"
        + last.toString(Qt::ISODate).toStdString() + ".xlsx";
    ctx.res.set_header("Content-Disposition", "attachment; filename=\"" + fileName + "\"");
    // The bytes go out as they are, under the xlsx media type, with the attachment header set
    // above.
    ctx.replyRaw(workbook, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
}

} // namespace

void registerExportRoutes(Router &router)
{
    router.get(R"(/api/shop/(\d+)/transactions/export)", Access::Manager, exportActivity);
}

} // namespace tamsel
