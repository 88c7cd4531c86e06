/*
 * Turns doubles and whole numbers into the application's fixed text forms and reads them back, and
 * maps date patterns onto Qt's format strings. Writing numbers uses two digit sources:
 * shortestDigits gives the round-trip digits that numberText lays out, and roundedDigits gives the
 * exact expansion rounded to fixed places, which groupedAmount groups for frenchWhole and
 * englishMoney. Reading checks the grammar by hand with countDigits before passing the digits to
 * std::from_chars. Dates go through qtFormat and a locale from localeOf, and ISO texts are matched
 * by one regular expression.
 */
#include "core/text_forms.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace TextForms
{

namespace
{

// The shortest round-trip digits of a finite, non-zero magnitude and the power of ten of its
// first digit: 1234.5 -> ("12345", 3).
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

ShortestDigits shortestDigits(double magnitude)
{
    char buffer[64];
    // Scientific format with no precision yields the shortest digits that read back as the same
    // double, so 1234.5 comes out as "1.2345e+03" and the point is dropped below.
    const auto [end, ec]
        = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string text(buffer, ec == std::errc() ? end : buffer);
    const auto e = text.find('e');
    ShortestDigits result;
    for (char c : text.substr(0, e)) {
        if (c != '.')
            result.digits += c;
    }
    result.exponent = std::stoi(text.substr(e + 1));
    return result;
}

// The exact decimal expansion of a finite magnitude, rounded to `decimals` places with halves
// away from zero, as (integer digits, fraction digits). The expansion of a double is finite, so
// looking at the first dropped digit is enough to decide the rounding.
std::pair<std::string, std::string> roundedDigits(double magnitude, int decimals)
{
    int binaryExponent = 0;
    // frexp writes the magnitude as m·2^e with m in [0.5, 1), so its lowest mantissa bit is
    // 2^(e-53) and the expansion ends after 53 - e places: 0.125 = 0.5·2^-2 needs 55.
    std::frexp(magnitude, &binaryExponent);
    // A double has at most 53 significant bits, hence at most this many fraction digits.
    const int exactPlaces = std::clamp(53 - binaryExponent, decimals + 1, 1100);
    std::string buffer(1500, '\0');
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
        std::chars_format::fixed, exactPlaces);
    buffer.resize(ec == std::errc() ? size_t(end - buffer.data()) : 0);
    const auto point = buffer.find('.');
    std::string whole = buffer.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : buffer.substr(point + 1);
    // Pads or cuts the fraction to one digit past the kept places, and that digit alone decides
    // the rounding: 2.675 is held as 2.67499999..., so at 2 places the fraction is "674" and the
    // result is ("2", "67").
    fraction.resize(size_t(decimals) + 1, '0');
    const bool up = fraction.back() >= '5';
    fraction.pop_back();
    if (up) {
        // Carries through integer and fraction digits as one string: 9.996 at 2 places gives
        // "999", each 9 turns to 0, a leading 1 is inserted and "1000" splits into ("10", "00").
        std::string all = whole + fraction;
        int i = int(all.size()) - 1;
        while (i >= 0 && all[size_t(i)] == '9')
            all[size_t(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[size_t(i)];
        whole = all.substr(0, all.size() - size_t(decimals));
        fraction = all.substr(all.size() - size_t(decimals));
    }
    return { whole, fraction };
}

QString grouped(const std::string &digits, QChar separator)
{
    QString result;
    result.reserve(int(digits.size() + digits.size() / 3));
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three: "1234567" gets one before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += separator;
        result += QLatin1Char(digits[i]);
    }
    return result;
}

bool isZero(const std::string &digits)
{
    // An empty string counts as zero, so with no decimals the integer part alone decides the sign.
    return digits.find_first_not_of('0') == std::string::npos;
}

QString groupedAmount(double value, int decimals, QChar separator)
{
    if (std::isnan(value))
        return u"NaN"_s;
    if (std::isinf(value))
        return value > 0 ? u"∞"_s : u"-∞"_s;
    const auto [whole, fraction] = roundedDigits(std::fabs(value), decimals);
    // A value that rounds to zero is written without a sign: never "-0".
    const bool negative = value < 0 && !(isZero(whole) && isZero(fraction));
    QString result = (negative ? u"-"_s : QString()) + grouped(whole, separator);
    // With no decimals no point is written: frenchWhole(2.5) gives "3".
    if (decimals > 0)
        result += u'.' + QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    return result;
}

QLocale localeOf(DateLocale locale)
{
    return locale == DateLocale::French ? QLocale(QLocale::French, QLocale::France)
                                        : QLocale(QLocale::English, QLocale::UnitedStates);
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

void appendLiteral(QString &format, const QString &text)
{
    if (text.isEmpty())
        return;
    // Qt reads quoted text as literal and '' as a quote, so an empty literal is skipped rather
    // than written as a stray quote.
    format += u'\'' + QString(text).replace(u"'"_s, u"''"_s) + u'\'';
}

// Our pattern letters (the usual ones of date patterns) written as Qt's format letters.
QString qtFormat(const QString &pattern)
{
    // Letters are mapped per run of one letter, and plain text between fields is gathered in
    // literal and flushed as one quoted piece before the next field: "dd/MM/yyyy · HH:mm" becomes
    // "dd'/'MM'/'yyyy' · 'HH':'mm".
    QString format;
    QString literal;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            // '' is a quote, inside or outside quoted text; a lone quote opens or closes it.
            if (i + 1 < pattern.size() && pattern.at(i + 1) == u'\'') {
                literal += u'\'';
                i += 2;
                continue;
            }
            // Copies quoted text to its closing quote, turning each inner '' into one quote; an
            // unclosed quote runs to the end.
            for (++i; i < pattern.size(); ++i) {
                if (pattern.at(i) != u'\'') {
                    literal += pattern.at(i);
                } else if (i + 1 < pattern.size() && pattern.at(i + 1) == u'\'') {
                    literal += u'\'';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            continue;
        }
        if (!isAsciiLetter(c)) {
            literal += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        QString letters;
        switch (c.unicode()) {
        case u'y':
            // Any run but two, a single y included, writes the full year.
            letters = run == 2 ? u"yy"_s : u"yyyy"_s;
            break;
        case u'M':
        case u'L':
            // L is treated as M, and runs past four are capped at MMMM.
            letters = QString(int(std::min<qsizetype>(run, 4)), u'M');
            break;
        case u'd':
            letters = run == 1 ? u"d"_s : u"dd"_s;
            break;
        case u'E':
            // E to EEE gives the short day name and four or more the full one.
            letters = run >= 4 ? u"dddd"_s : u"ddd"_s;
            break;
        case u'H':
        case u'h':
        case u'm':
        case u's':
            letters = QString(int(std::min<qsizetype>(run, 2)), c);
            break;
        case u'a':
            letters = u"AP"_s;
            break;
        default:
            // An unknown letter run stays literal, so Qt cannot take it as a field.
            literal += pattern.mid(i, run);
            break;
        }
        if (!letters.isEmpty()) {
            appendLiteral(format, std::exchange(literal, QString()));
            format += letters;
        }
        i += run;
    }
    appendLiteral(format, literal);
    return format;
}

qsizetype countDigits(const QString &text, qsizetype &at)
{
    const qsizetype start = at;
    while (at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9')
        ++at;
    return at - start;
}

} // namespace

QString numberText(double value)
{
    if (std::isnan(value))
        return u"NaN"_s;
    if (std::isinf(value))
        return value > 0 ? u"Infinity"_s : u"-Infinity"_s;
    if (value == 0)
        return std::signbit(value) ? u"-0.0"_s : u"0.0"_s;

    // digits holds k significant digits; n is how many of them stand before the point.
    const auto [digits, exponent] = shortestDigits(std::fabs(value));
    const int k = int(digits.size());
    const int n = exponent + 1; // digits before the point
    std::string text;
    // 150 gives "15" with n = 3, so one zero and ".0" are added: "150.0".
    if (k <= n && n <= 21) {
        text = digits + std::string(size_t(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        text = digits.substr(0, size_t(n)) + '.' + digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        text = "0." + std::string(size_t(-n), '0') + digits;
    } else {
        text = digits.substr(0, 1);
        if (k > 1)
            text += '.' + digits.substr(1);
        text += (n - 1 >= 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
    }
    return (value < 0 ? u"-"_s : QString())
        + QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString numberText(qint64 value)
{
    return QString::number(value);
}

QString quantityText(double value)
{
    // The 1e15 bound keeps the cast exact; -0.0 gives "0", while 1e15 falls to
    // "1000000000000000.0".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return numberText(value);
}

QString frenchWhole(double value)
{
    return groupedAmount(value, 0, frenchGroupSeparator);
}

QString englishMoney(double value)
{
    return groupedAmount(value, 2, u',');
}

std::optional<double> tryParseDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype at = 0;
    // The sign is skipped here and applied at the end, since std::from_chars takes no leading '+'.
    if (at < trimmed.size() && (trimmed.at(at) == u'+' || trimmed.at(at) == u'-'))
        ++at;
    const qsizetype digitsStart = at;
    qsizetype digits = countDigits(trimmed, at);
    if (at < trimmed.size() && trimmed.at(at) == u'.') {
        ++at;
        digits += countDigits(trimmed, at);
    }
    // A digit is needed on either side of the point: ".5" and "5." read, "." and "-" do not.
    if (digits == 0)
        return std::nullopt;
    if (at < trimmed.size() && (trimmed.at(at) == u'e' || trimmed.at(at) == u'E')) {
        ++at;
        if (at < trimmed.size() && (trimmed.at(at) == u'+' || trimmed.at(at) == u'-'))
            ++at;
        if (countDigits(trimmed, at) == 0)
            return std::nullopt;
    }
    // Any leftover, such as "1,5" or "12abc", refuses the whole text.
    if (at != trimmed.size())
        return std::nullopt;

    const QByteArray latin = trimmed.mid(digitsStart).toLatin1();
    double magnitude = 0;
    const auto [end, ec]
        = std::from_chars(latin.constData(), latin.constData() + latin.size(), magnitude);
    if (ec != std::errc() || end != latin.constData() + latin.size() || !std::isfinite(magnitude))
        return std::nullopt;
    return trimmed.startsWith(u'-') ? -magnitude : magnitude;
}

double parseDecimal(const QString &text, double fallback)
{
    return tryParseDecimal(text).value_or(fallback);
}

std::optional<qint64> tryParseWhole(const QString &text)
{
    QString trimmed = text.trimmed();
    // One '+' is dropped because std::from_chars reads a '-' but not a '+'.
    if (trimmed.startsWith(u'+'))
        trimmed.remove(0, 1);
    qsizetype at = trimmed.startsWith(u'-') ? 1 : 0;
    if (countDigits(trimmed, at) == 0 || at != trimmed.size())
        return std::nullopt;
    const QByteArray latin = trimmed.toLatin1();
    qint64 value = 0;
    const auto [end, ec]
        = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    // A value past the 64-bit range makes from_chars report an error, so the text does not read.
    if (ec != std::errc() || end != latin.constData() + latin.size())
        return std::nullopt;
    return value;
}

qint64 parseWhole(const QString &text, qint64 fallback)
{
    return tryParseWhole(text).value_or(fallback);
}

double parseFractionOrDouble(const QString &text)
{
    if (text.contains(u'/')) {
        const QStringList parts = text.split(u'/');
        // Two or more slashes, as in "1/2/3", also fail the decimal read below, giving 1.
        if (parts.size() == 2) {
            const auto numerator = tryParseDecimal(parts.at(0));
            const auto denominator = tryParseDecimal(parts.at(1));
            // Each part is trimmed, so " 3 / 4 " gives 0.75; a zero denominator or an infinite
            // quotient such as 1e300/1e-300 falls through to 1.
            if (numerator && denominator && *denominator != 0) {
                const double quotient = *numerator / *denominator;
                if (std::isfinite(quotient))
                    return quotient;
            }
        }
    }
    return parseDecimal(text, 1.0);
}

QString formatDate(const QDateTime &dateTime, const QString &pattern, DateLocale locale)
{
    return localeOf(locale).toString(dateTime, qtFormat(pattern));
}

QString formatDate(const QDateTime &dateTime, const char *pattern, DateLocale locale)
{
    return formatDate(dateTime, QString::fromUtf8(pattern), locale);
}

QString formatDate(const QDate &date, const char *pattern, DateLocale locale)
{
    return localeOf(locale).toString(date, qtFormat(QString::fromUtf8(pattern)));
}

std::optional<QDateTime> parseIsoDateTime(const QString &text)
{
    // Groups 1-3 hold year, month and day; 4-7 hour, minute, second and fraction; 8 the zone mark,
    // 9 its sign and 10-11 its hours and minutes.
    static const QRegularExpression iso(
        uR"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"_s);
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // An absent group reads as 0, so a date alone gives midnight and "T14" gives 14:00:00.
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // Keeps milliseconds only: "123456" gives 123 and "5" is padded to 500.
    const QString fraction = match.captured(7).left(3).leftJustified(3, u'0');
    const QTime time(number(4), number(5), number(6), fraction.toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (!match.hasCaptured(8))
        return QDateTime(date, time, Qt::LocalTime);
    const int sign = match.captured(9) == u"-"_s ? -1 : 1;
    const int offset = sign * (number(10) * 3600 + number(11) * 60);
    // The held time is local to the offset, so the offset is subtracted to reach UTC: 14:30 at
    // +01:00 gives 13:30 UTC; "Z" captures no offset and adds 0.
    return QDateTime(date, time, Qt::UTC).addSecs(-offset);
}

} // namespace TextForms
