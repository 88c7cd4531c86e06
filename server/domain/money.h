#pragma once

// Amounts and quantities as exact integers.
//
// The shop counts in FCFA with two decimals and sells fractional quantities (half a bag of rice),
// so amounts are kept in centimes and quantities in thousandths of a unit. Sums, comparisons and
// payment statuses are therefore exact; the client only ever sees the decimal texts built here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tamsel
{

using Cents = std::int64_t; // 1/100 FCFA
using Milli = std::int64_t; // 1/1000 of a unit

// Upper bounds accepted from a request: one billion FCFA, one million units.
constexpr Cents kMaxCents = 100'000'000'000;
constexpr Milli kMaxMilli = 1'000'000'000;

// Reads a decimal text ("150", "150.5", " 19.999999999999996 ", "-3") into an integer scaled by
// 10^decimals, rounding half away from zero on the first dropped digit. No exponent, no comma,
// no thousands separator. Empty or unreadable text, or a value beyond 10^15, gives nothing.
std::optional<std::int64_t> parseScaled(std::string_view text, int decimals);

// The same for a floating-point value from JSON; NaN, infinities and huge values give nothing.
std::optional<std::int64_t> scaledFromDouble(double value, int decimals);

// "1500.00", "-12.50": the form in which the records keep amounts.
std::string formatCents(Cents cents);

// "2.00", "1.50", "0.25", "0.125": at least two decimals, at most three.
std::string formatMilli(Milli milli);

// A whole count of units, rounded down (a stock of 9.5 units shows 9; -0.5 shows -1).
std::int64_t wholeUnits(Milli milli);

// quantity × unit price, rounded half up to the centime.
Cents lineAmount(Milli quantity, Cents unitPrice);

// "4 000 FCFA", "1 250,50 FCFA": an amount written for a French message.
std::string formatFcfa(Cents cents);

// Cents as a double of FCFA, for the summaries the client reads as numbers.
double centsToDouble(Cents cents);

} // namespace tamsel
