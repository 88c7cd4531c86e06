#pragma once

// The figures of the activity report, one row per calendar month of the period.
//
// Sales and purchases are the net amounts (total − discount) of the transactions that were not
// cancelled; the net balance is sales − purchases; the margin rate is net balance ÷ sales
// (0 when nothing was sold).

#include "db/records.h"

#include <QDate>

#include <string>
#include <vector>

namespace tamsel
{

struct MonthFigures {
    int year = 0;
    int month = 0; // 1..12
    Cents sales = 0;
    Cents purchases = 0;
    std::int64_t count = 0;
    std::vector<const TransactionRecord *> transactions; // as given (newest first)

    Cents netBalance() const { return sales - purchases; }
    double marginRate() const;
};

// The workbook's content, sheet by sheet, before it is written out.
struct ReportCell {
    enum class Kind { Text, Count, Amount, Percent };
    Kind kind = Kind::Text;
    std::string text;
    double number = 0;
};

struct ReportSheet {
    std::string name;
    std::vector<std::string> header;
    std::vector<std::vector<ReportCell>> rows;
};

// Sheet "Rapport": one row per month with A "Mois" (French month name), B "Ventes", C "Achats",
// D "Solde net" (amounts in FCFA), E "Transactions", F "Taux de marge" (a fraction), G "Année".
// Then one sheet per month, named like "Janvier 2026", listing its transactions.
std::vector<ReportSheet> activitySheets(const std::vector<MonthFigures> &months);

// "Janvier" … "Décembre"
std::string frenchMonthName(int month);

// One entry per month from the month of `first` to the month of `last`, filled with the
// transactions whose local date falls in it.
std::vector<MonthFigures> monthlyFigures(
    const QDate &first, const QDate &last, const std::vector<TransactionRecord> &transactions);

} // namespace tamsel
