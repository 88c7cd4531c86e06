/*
 * Converts decimal texts and doubles into the scaled integers of money.h, and writes cents and
 * thousandths back as fixed-point text or French grouped text. Parsing caps the integer part below
 * 10^15 before scaling. With the decimal counts of 2 and 3 that input.cpp uses, whole ×
 * 10^decimals then stays within int64. The formatters take the magnitude through uint64 and add
 * the sign afterwards.
 */
#include "domain/money.h"

#include <cmath>
#include <limits>

namespace tamsel
{

namespace
{

constexpr std::int64_t kParseLimit = 1'000'000'000'000'000; // 10^15 before scaling

std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::int64_t> parseScaled(std::string_view text, int decimals)
{
    // Only spaces and tabs are trimmed, and one sign may stand directly before the digits.
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;

    std::int64_t whole = 0;
    std::size_t i = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] != '.'; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        whole = whole * 10 + (c - '0');
        anyDigit = true;
        // The check runs after each digit, so whole stays below 10^15 and the next whole * 10
        // cannot overflow.
        if (whole >= kParseLimit)
            return std::nullopt;
    }
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < text.size()) {
        ++i; // the point
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return std::nullopt;
            anyDigit = true;
            // With 2 decimals, "19.996" keeps the fraction 99 and sets roundUp from the '6'. That
            // gives 1900 + 99 + 1 = 2000. Only the first dropped digit decides, so "19.9949" gives
            // 1999.
            if (fractionDigits < decimals) {
                fraction = fraction * 10 + (c - '0');
                ++fractionDigits;
            } else if (fractionDigits == decimals) {
                roundUp = c >= '5';
                ++fractionDigits; // later digits do not matter
            }
        }
    }
    // A lone "." or "-." has no digit and is refused, while "5." and ".5" are accepted.
    if (!anyDigit)
        return std::nullopt;
    // Pads a short fraction: "150.5" with 2 decimals reads the fraction 5 over one digit, pads it
    // to 50 and gives 15050.
    for (int d = std::min(fractionDigits, decimals); d < decimals; ++d)
        fraction *= 10;
    // The sign is applied after rounding, so rounding goes away from zero: "-0.005" with 2
    // decimals gives -1.
    std::int64_t value = whole * pow10(decimals) + fraction + (roundUp ? 1 : 0);
    return negative ? -value : value;
}

std::optional<std::int64_t> scaledFromDouble(double value, int decimals)
{
    // Uses the same 10^15 bound as parseScaled. llround rounds half away from zero, so
    // 0.30000000000000004 with 2 decimals becomes 30.
    if (!std::isfinite(value) || std::fabs(value) >= static_cast<double>(kParseLimit))
        return std::nullopt;
    return static_cast<std::int64_t>(std::llround(value * static_cast<double>(pow10(decimals))));
}

std::string formatCents(Cents cents)
{
    const bool negative = cents < 0;
    // Negating through uint64 also handles the int64 minimum, whose negation does not fit in
    // int64.
    const std::uint64_t magnitude
        = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string text = std::to_string(magnitude / 100);
    const unsigned rest = static_cast<unsigned>(magnitude % 100);
    text += '.';
    // Two digits always follow the point, so 5 cents gives "0.05".
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
    return negative ? "-" + text : text;
}

std::string formatMilli(Milli milli)
{
    const bool negative = milli < 0;
    const std::uint64_t magnitude
        = negative ? 0 - static_cast<std::uint64_t>(milli) : static_cast<std::uint64_t>(milli);
    std::string text = std::to_string(magnitude / 1000);
    const unsigned rest = static_cast<unsigned>(magnitude % 1000);
    text += '.';
    text += static_cast<char>('0' + rest / 100);
    text += static_cast<char>('0' + rest / 10 % 10);
    // The third decimal appears only when it is not zero: 1500 gives "1.50" and 125 gives "0.125".
    if (rest % 10 != 0)
        text += static_cast<char>('0' + rest % 10);
    return negative ? "-" + text : text;
}

std::int64_t wholeUnits(Milli milli)
{
    const std::int64_t q = milli / 1000;
    // Division truncates toward zero, so a negative value with a remainder is moved one lower:
    // -500 gives q = 0 and returns -1.
    return (milli % 1000 != 0 && milli < 0) ? q - 1 : q;
}

Cents lineAmount(Milli quantity, Cents unitPrice)
{
    // The product goes through 128 bits because kMaxMilli × kMaxCents, 10^9 × 10^11, exceeds
    // int64.
    __extension__ using Wide = __int128;
    const Wide product = static_cast<Wide>(quantity) * unitPrice;
    // Adding or subtracting 500 before the truncating division rounds half away from zero. For
    // example, 0.5 unit (500) at 101 cents gives 50500, which becomes 51 cents.
    const Wide rounded = product >= 0 ? (product + 500) / 1000 : (product - 500) / 1000;
    // A result beyond int64 is clamped to the nearest bound rather than wrapped.
    if (rounded > std::numeric_limits<std::int64_t>::max()
        || rounded < std::numeric_limits<std::int64_t>::min())
        return rounded > 0 ? std::numeric_limits<std::int64_t>::max()
                           : std::numeric_limits<std::int64_t>::min();
    return static_cast<Cents>(rounded);
}

std::string formatFcfa(Cents cents)
{
    const bool negative = cents < 0;
    const std::uint64_t magnitude
        = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::string digits = std::to_string(magnitude / 100);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes before each digit that starts a group of three counted from the right, so
        // "1250" becomes "1 250".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    const unsigned rest = static_cast<unsigned>(magnitude % 100);
    // Centimes are shown only when not zero, after a comma: 125050 gives "1 250,50 FCFA".
    if (rest != 0) {
        grouped += ',';
        grouped += static_cast<char>('0' + rest / 10);
        grouped += static_cast<char>('0' + rest % 10);
    }
    return (negative ? "-" : "") + grouped + " FCFA";
}

double centsToDouble(Cents cents)
{
    return static_cast<double>(cents) / 100.0;
}

} // namespace tamsel
