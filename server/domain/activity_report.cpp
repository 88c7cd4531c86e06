/*
 * Groups transactions into calendar months and turns the result into report sheets: a summary
 * sheet first, then one sheet per month in the same order.
 */
#include "domain/activity_report.h"

#include "domain/timestamps.h"

#include <QString>

#include <array>

namespace tamsel
{

double MonthFigures::marginRate() const
{
    // For example, sales 10000 and purchases 7500 give 2500 ÷ 10000 = 0.25.
    return sales == 0 ? 0.0 : static_cast<double>(netBalance()) / static_cast<double>(sales);
}

std::string frenchMonthName(int month)
{
    static const std::array<const char *, 12> names = { "Janvier", "Février", "Mars", "Avril",
        "Mai", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre" };
    return month >= 1 && month <= 12 ? names[static_cast<std::size_t>(month - 1)] : "";
}

std::vector<MonthFigures> monthlyFigures(
    const QDate &first, const QDate &last, const std::vector<TransactionRecord> &transactions)
{
    std::vector<MonthFigures> months;
    // The first entry starts on day 1 of the month of first, so last's own month is included
    // whatever its day. If last falls before that day, the result is empty.
    for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1))
        months.push_back(MonthFigures { m.year(), m.month(), 0, 0, 0, {} });
    for (const TransactionRecord &t : transactions) {
        // Cancelled transactions are left out of the amounts, the count and the month sheets.
        if (t.canceledAt)
            continue;
        // The stored time is converted to local time before picking the month, so a transaction
        // just after midnight UTC can fall in the previous local month.
        const QDate day = fromStoredTime(t.createdAt).toLocalTime().date();
        for (MonthFigures &month : months) {
            if (month.year != day.year() || month.month != day.month())
                continue;
            (t.type == "sale" ? month.sales : month.purchases) += t.net();
            ++month.count;
            // Pointers into the given vector, which must outlive the returned figures.
            month.transactions.push_back(&t);
        }
    }
    return months;
}

namespace
{

ReportCell text(std::string value)
{
    return ReportCell { ReportCell::Kind::Text, std::move(value), 0 };
}

ReportCell number(ReportCell::Kind kind, double value)
{
    return ReportCell { kind, {}, value };
}

ReportCell amount(Cents cents)
{
    return number(ReportCell::Kind::Amount, centsToDouble(cents));
}

std::string statusText(const std::string &status)
{
    if (status == "paid")
        return "Payée";
    if (status == "partial")
        return "Partiellement payée";
    // Any status other than "paid" or "partial", including "pending", is shown as unpaid.
    return "Impayée";
}

std::string productsText(const TransactionRecord &t)
{
    std::string list;
    for (const DetailRecord &d : t.details) {
        if (!list.empty())
            list += ", ";
        list
            += formatMilli(d.quantity) + " × " + (d.product ? d.product->name : "Produit supprimé");
    }
    return list;
}

ReportSheet monthSheet(const MonthFigures &m)
{
    ReportSheet sheet { frenchMonthName(m.month) + " " + std::to_string(m.year),
        { "Date", "N°", "Type", "Client", "Produits", "Total brut", "Remise", "Net", "Payé",
            "Reste", "Statut" },
        {} };
    // An empty month still gets a sheet, holding a single one-cell row.
    if (m.transactions.empty())
        sheet.rows.push_back({ text("Aucune transaction ce mois-ci.") });
    for (const TransactionRecord *t : m.transactions) {
        const QString when = fromStoredTime(t->createdAt)
                                 .toLocalTime()
                                 .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        sheet.rows.push_back({ text(when.toStdString()),
            number(ReportCell::Kind::Count, static_cast<double>(t->id)),
            text(t->type == "sale" ? "Vente" : "Achat"), text(t->customer ? t->customer->name : ""),
            text(productsText(*t)), amount(t->total), amount(t->discount), amount(t->net()),
            amount(t->paid), amount(t->net() - t->paid), text(statusText(t->paymentStatus)) });
    }
    return sheet;
}

} // namespace

std::vector<ReportSheet> activitySheets(const std::vector<MonthFigures> &months)
{
    ReportSheet summary { "Rapport",
        { "Mois", "Ventes", "Achats", "Solde net", "Transactions", "Taux de marge", "Année" }, {} };
    for (const MonthFigures &m : months) {
        summary.rows.push_back({ text(frenchMonthName(m.month)), amount(m.sales),
            amount(m.purchases), amount(m.netBalance()),
            number(ReportCell::Kind::Count, static_cast<double>(m.count)),
            number(ReportCell::Kind::Percent, m.marginRate()),
            number(ReportCell::Kind::Count, m.year) });
    }
    std::vector<ReportSheet> sheets { summary };
    for (const MonthFigures &m : months)
        sheets.push_back(monthSheet(m));
    return sheets;
}

} // namespace tamsel
