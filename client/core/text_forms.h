#pragma once

// The text forms of numbers and dates used across the application, in one place so that every
// screen, model and request writes and reads them the same way:
// - the default number form (shortest text that reads back to the same double, ".0" on whole
//   values: 150 -> "150.0", 0.25 -> "0.25", 1e21 -> "1e+21", 1e-7 -> "1e-7");
// - lenient reads of typed or received texts, where an unreadable text counts as a fallback;
// - the display forms of amounts: "#,##0" in French (1 234 567, grouped by U+202F) and the
//   English two-decimal currency layout without symbol (12,500.00);
// - dates written with the usual pattern letters (dd/MM/yyyy, dd MMM yyyy · HH:mm, H:m,
//   yyyy-MM-dd...) in French or English, and the ISO 8601 reading of server dates.

#include <QDateTime>
#include <QString>

#include <optional>

namespace TextForms
{

// ---- Writing numbers ---------------------------------------------------------------------

// The default form of a double: the shortest decimal text that reads back as the same value,
// a point as separator, ".0" on whole values; exponent form below 1e-6 and from 1e21 on
// ("1e+21", "1.5e-7"); "NaN", "Infinity", "-Infinity" for the non-finite values.
QString numberText(double value);
// Values that are integers by type are written without decimals.
QString numberText(qint64 value);

// A quantity: whole values without decimals (2), others in the default form (1.5).
QString quantityText(double value);

// "#,##0" in fr_FR: rounded to a whole number (halves away from zero), thousands grouped
// by U+202F NARROW NO-BREAK SPACE: 1234567 -> "1 234 567".
QString frenchWhole(double value);
// The en_US currency layout without a symbol: two decimals (halves away from zero),
// thousands grouped by ",": 12500 -> "12,500.00", -3.5 -> "-3.50".
QString englishMoney(double value);

inline constexpr QChar frenchGroupSeparator = QChar(0x202F);

// ---- Reading numbers ---------------------------------------------------------------------

// A decimal number in the usual notation (point separator, optional sign and exponent),
// surrounding blanks ignored. Empty when the text is not such a number or is not finite.
std::optional<double> tryParseDecimal(const QString &text);
// The lenient read of amounts and typed numbers: anything unreadable counts as the fallback.
double parseDecimal(const QString &text, double fallback = 0.0);

// A whole number (optional sign, decimal digits), surrounding blanks ignored. Empty when the
// text is not one or does not fit in 64 bits.
std::optional<qint64> tryParseWhole(const QString &text);
qint64 parseWhole(const QString &text, qint64 fallback = 0);

// A typed quantity: "a/b" with both parts decimal numbers and b not 0 gives a / b; otherwise
// the decimal read of the whole text; 1 when nothing reads ("", "abc", "1/0", "1,5").
double parseFractionOrDouble(const QString &text);

// ---- Dates -------------------------------------------------------------------------------

enum class DateLocale { French, English };

// Patterns the screens use. Letters: y (year), M/MM/MMM/MMMM (month), d/dd (day), E/EEEE
// (week day), H/HH, h/hh, m/mm, s/ss, a (am/pm); text between single quotes is written as it is,
// and any other character is written as it is.
namespace DatePattern
{
inline constexpr auto day = "dd/MM/yyyy";
inline constexpr auto dayTime = "dd/MM/yyyy · HH:mm";
inline constexpr auto dayShortTime = "dd/MM/yyyy  H:mm";
inline constexpr auto dayUnpaddedTime = "dd/MM/yyyy H:m";
inline constexpr auto monthNameTime = "dd MMM yyyy · HH:mm";
inline constexpr auto request = "yyyy-MM-dd";
inline constexpr auto englishMediumTime = "MMM d, y HH:mm"; // en_US "yMMMd" then "Hm"
} // namespace DatePattern

// The date and time written with the pattern; the date-time is written as it is held, without
// conversion between time zones.
QString formatDate(
    const QDateTime &dateTime, const QString &pattern, DateLocale locale = DateLocale::French);
QString formatDate(
    const QDateTime &dateTime, const char *pattern, DateLocale locale = DateLocale::French);
QString formatDate(const QDate &date, const char *pattern, DateLocale locale = DateLocale::French);

// An ISO 8601 date or date-time as the server writes it ("2026-03-05", "2026-03-05T14:30:00",
// "2026-03-05 14:30:00.123456Z", "2026-03-05T14:30:00+01:00"). Without a zone mark the result
// is local time; with one it is the same instant in UTC. Empty when the text does not read.
std::optional<QDateTime> parseIsoDateTime(const QString &text);

} // namespace TextForms
