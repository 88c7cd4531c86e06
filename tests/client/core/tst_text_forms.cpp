// The text forms of numbers and dates: what the screens show and what requests carry.

#include "core/text_forms.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace TextForms;

class TestTextForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberText_data();
    void numberText();
    void numberTextReadsBack_data();
    void numberTextReadsBack();
    void quantityText_data();
    void quantityText();
    void parseDecimal_data();
    void parseDecimal();
    void parseWhole_data();
    void parseWhole();
    void parseFractionOrDouble_data();
    void parseFractionOrDouble();
    void frenchWhole_data();
    void frenchWhole();
    void englishMoney_data();
    void englishMoney();
    void formatDate_data();
    void formatDate();
    void parseIsoDateTime_data();
    void parseIsoDateTime();
};

void TestTextForms::numberText_data()
{
    // numberText must give the shortest text that reads back to the same double. Whole values gain
    // ".0". Plain notation is used from 1e-6 up to below 1e21, and exponent form outside that
    // range. NaN and infinities are spelled out.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 150.0 << u"150.0"_s;
    QTest::newRow("fraction") << 0.25 << u"0.25"_s;
    QTest::newRow("negative fraction") << -1.5 << u"-1.5"_s;
    QTest::newRow("zero") << 0.0 << u"0.0"_s;
    QTest::newRow("shortest, not the binary expansion") << 0.1 << u"0.1"_s;
    // 0.1 + 0.2 is not exactly 0.3 in binary, so the shortest text for the sum keeps the trailing
    // digits.
    QTest::newRow("sum shows its error") << 0.1 + 0.2 << u"0.30000000000000004"_s;
    QTest::newRow("large whole stays plain") << 1e20 << u"100000000000000000000.0"_s;
    QTest::newRow("1e21 switches to exponent") << 1e21 << u"1e+21"_s;
    QTest::newRow("exponent with fraction") << 1.5e22 << u"1.5e+22"_s;
    QTest::newRow("1e-6 stays plain") << 1e-6 << u"0.000001"_s;
    QTest::newRow("1e-7 switches to exponent") << 1e-7 << u"1e-7"_s;
    QTest::newRow("small with digits") << 1.25e-8 << u"1.25e-8"_s;
    QTest::newRow("digits around the point") << 12345.678 << u"12345.678"_s;
    QTest::newRow("not a number") << std::nan("") << u"NaN"_s;
    QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << u"-Infinity"_s;
}

void TestTextForms::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(TextForms::numberText(value), text);
}

void TestTextForms::numberTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    // The values test round trips at the edges: a repeating fraction, the largest double, the
    // smallest denormal, a price and a tiny negative.
    QTest::newRow("third") << 1.0 / 3.0;
    QTest::newRow("max") << std::numeric_limits<double>::max();
    QTest::newRow("denormal") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("price") << 1999.99;
    QTest::newRow("negative tiny") << -3.0e-12;
}

void TestTextForms::numberTextReadsBack()
{
    QFETCH(double, value);
    const QString text = TextForms::numberText(value);
    QCOMPARE(text.toDouble(), value);
    // The text must contain a point or an exponent, so it never reads as an integer.
    QVERIFY2(text.contains(u'.') || text.contains(u'e'), qPrintable(text));
}

void TestTextForms::quantityText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Unlike numberText, quantityText drops ".0" from whole values.
    QTest::newRow("whole") << 2.0 << u"2"_s;
    QTest::newRow("fraction") << 1.5 << u"1.5"_s;
    QTest::newRow("negative whole") << -3.0 << u"-3"_s;
}

void TestTextForms::quantityText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(TextForms::quantityText(value), text);
}

void TestTextForms::parseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");
    // Readable decimals are ASCII with an optional sign, a point at either end, an optional
    // exponent and blanks around them. Commas, inner blanks, NaN, infinity, overflow to infinity,
    // hex and non-ASCII digits are all refused.
    QTest::newRow("integer") << u"150"_s << true << 150.0;
    QTest::newRow("server decimal") << u"150.00"_s << true << 150.0;
    QTest::newRow("blanks around") << u" 12 "_s << true << 12.0;
    QTest::newRow("sign and exponent") << u"-1.5e3"_s << true << -1500.0;
    QTest::newRow("plus sign") << u"+7"_s << true << 7.0;
    QTest::newRow("leading point") << u".5"_s << true << 0.5;
    QTest::newRow("trailing point") << u"5."_s << true << 5.0;
    QTest::newRow("comma is not a separator") << u"1,5"_s << false << 0.0;
    QTest::newRow("null text") << u"null"_s << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("lone point") << u"."_s << false << 0.0;
    QTest::newRow("inner blank") << u"1 000"_s << false << 0.0;
    QTest::newRow("exponent without digits") << u"1e"_s << false << 0.0;
    QTest::newRow("not a number") << u"NaN"_s << false << 0.0;
    QTest::newRow("infinity") << u"Infinity"_s << false << 0.0;
    QTest::newRow("overflow") << u"1e400"_s << false << 0.0;
    QTest::newRow("hexadecimal") << u"0x10"_s << false << 0.0;
    QTest::newRow("non-ASCII digits") << u"١٢"_s << false << 0.0;
}

void TestTextForms::parseDecimal()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);
    // Each row makes three checks. tryParseDecimal reports readability through its optional.
    // parseDecimal returns 0.0 for unreadable text. The two-argument form returns its fallback,
    // here -1.0, only when the text is unreadable.
    QCOMPARE(tryParseDecimal(text).has_value(), readable);
    QCOMPARE(TextForms::parseDecimal(text), value);
    QCOMPARE(TextForms::parseDecimal(text, -1.0), readable ? value : -1.0);
}

void TestTextForms::parseWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("digits") << u"42"_s << qint64(42);
    QTest::newRow("blanks around") << u" 12 "_s << qint64(12);
    QTest::newRow("negative") << u"-3"_s << qint64(-3);
    QTest::newRow("plus sign") << u"+3"_s << qint64(3);
    // parseWhole returns 0 on any failure, so a decimal point, letters and a lone sign all give 0.
    // 9223372036854775807 is the qint64 maximum, and one more is out of range.
    QTest::newRow("decimal is not whole") << u"12.0"_s << qint64(0);
    QTest::newRow("empty") << QString() << qint64(0);
    QTest::newRow("letters") << u"douze"_s << qint64(0);
    QTest::newRow("lone sign") << u"-"_s << qint64(0);
    QTest::newRow("largest") << u"9223372036854775807"_s << std::numeric_limits<qint64>::max();
    QTest::newRow("too large") << u"9223372036854775808"_s << qint64(0);
}

void TestTextForms::parseWhole()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(TextForms::parseWhole(text), value);
}

void TestTextForms::parseFractionOrDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // A fraction is two numbers around one slash, and each may be decimal with blanks around it:
    // 1.5/0.5 gives 3.0. Unreadable input gives 1.0, and so do division by zero, a comma, two
    // slashes and a missing denominator. "0" reads as 0.0, so only failures give 1.0.
    QTest::newRow("half") << u"1/2"_s << 0.5;
    QTest::newRow("three quarters") << u"3/4"_s << 0.75;
    QTest::newRow("decimal parts") << u"1.5/0.5"_s << 3.0;
    QTest::newRow("blanks in parts") << u" 1 / 4 "_s << 0.25;
    QTest::newRow("decimal") << u"2.5"_s << 2.5;
    QTest::newRow("division by zero") << u"1/0"_s << 1.0;
    QTest::newRow("comma") << u"1,5"_s << 1.0;
    QTest::newRow("empty") << QString() << 1.0;
    QTest::newRow("letters") << u"abc"_s << 1.0;
    QTest::newRow("two slashes") << u"1/2/3"_s << 1.0;
    QTest::newRow("missing denominator") << u"3/"_s << 1.0;
    QTest::newRow("zero is readable") << u"0"_s << 0.0;
    QTest::newRow("negative") << u"-2"_s << -2.0;
}

void TestTextForms::parseFractionOrDouble()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(TextForms::parseFractionOrDouble(text), value);
}

void TestTextForms::frenchWhole_data()
{
    // The expected texts are built from frenchGroupSeparator, so they use the same character the
    // function inserts between groups of three digits.
    const QString nnbsp(frenchGroupSeparator);
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("millions") << 1234567.0 << u"1"_s + nnbsp + u"234"_s + nnbsp + u"567"_s;
    QTest::newRow("thousand") << 1000.0 << u"1"_s + nnbsp + u"000"_s;
    QTest::newRow("below a thousand") << 999.0 << u"999"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    // The rows expect rounding half away from zero before grouping. 2.5 gives 3 and -2.5 gives -3.
    // 999999.5 becomes 1000000 and gains a new group. -0.4 rounds to zero and shows no minus sign.
    QTest::newRow("half rounds up") << 2.5 << u"3"_s;
    QTest::newRow("under half rounds down") << 1234.49 << u"1"_s + nnbsp + u"234"_s;
    QTest::newRow("rounding carries into a group")
        << 999999.5 << u"1"_s + nnbsp + u"000"_s + nnbsp + u"000"_s;
    QTest::newRow("negative") << -1500.0 << u"-1"_s + nnbsp + u"500"_s;
    QTest::newRow("negative half away from zero") << -2.5 << u"-3"_s;
    QTest::newRow("small negative has no sign") << -0.4 << u"0"_s;
}

void TestTextForms::frenchWhole()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(TextForms::frenchWhole(value), text);
}

void TestTextForms::englishMoney_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // englishMoney groups with commas and keeps two decimals. 0.125 is exactly 1/8 in binary, a
    // true half cent, and rounds up. 999.995 must round up to "1,000.00", gaining a group. -0.001
    // rounds to zero without a sign.
    QTest::newRow("thousands") << 12500.0 << u"12,500.00"_s;
    QTest::newRow("millions") << 1234567.891 << u"1,234,567.89"_s;
    QTest::newRow("small") << 0.5 << u"0.50"_s;
    QTest::newRow("zero") << 0.0 << u"0.00"_s;
    QTest::newRow("exact half cent rounds up") << 0.125 << u"0.13"_s;
    QTest::newRow("just below half a cent") << 1.005 << u"1.00"_s; // 1.00499999... in binary
    QTest::newRow("carry through the point") << 999.995 << u"1,000.00"_s;
    QTest::newRow("negative") << -3.5 << u"-3.50"_s;
    QTest::newRow("tiny negative has no sign") << -0.001 << u"0.00"_s;
}

void TestTextForms::englishMoney()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(TextForms::englishMoney(value), text);
}

void TestTextForms::formatDate_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("text");
    // march has a two-digit hour and seconds. january has a single-digit day, month, hour and
    // minute, so the rows show which patterns pad.
    const QDateTime march(QDate(2026, 3, 5), QTime(14, 30, 7));
    const QDateTime january(QDate(2026, 1, 9), QTime(8, 5));
    // The DatePattern constants are byte strings read as UTF-8, because patterns such as dayTime
    // put a non-ASCII middle dot in the text.
    QTest::newRow("day") << march << QString::fromUtf8(DatePattern::day) << false
                         << u"05/03/2026"_s;
    QTest::newRow("request") << march << QString::fromUtf8(DatePattern::request) << false
                             << u"2026-03-05"_s;
    QTest::newRow("day and time") << january << QString::fromUtf8(DatePattern::dayTime) << false
                                  << u"09/01/2026 · 08:05"_s;
    QTest::newRow("two spaces, hour unpadded")
        << january << QString::fromUtf8(DatePattern::dayShortTime) << false
        << u"09/01/2026  8:05"_s;
    QTest::newRow("nothing padded") << january << QString::fromUtf8(DatePattern::dayUnpaddedTime)
                                    << false << u"09/01/2026 8:5"_s;
    QTest::newRow("French month name") << march << QString::fromUtf8(DatePattern::monthNameTime)
                                       << false << u"05 mars 2026 · 14:30"_s;
    QTest::newRow("French abbreviated month")
        << january << QString::fromUtf8(DatePattern::monthNameTime) << false
        << u"09 janv. 2026 · 08:05"_s;
    QTest::newRow("English medium date")
        << march << QString::fromUtf8(DatePattern::englishMediumTime) << true
        << u"Mar 5, 2026 14:30"_s;
    // These patterns are written inline. EEEE gives the French week day. Letters inside single
    // quotes stay literal, and a doubled quote inside quotes gives one quote.
    QTest::newRow("French week day") << march << u"EEEE d MMMM"_s << false << u"jeudi 5 mars"_s;
    QTest::newRow("quoted letters stay text")
        << march << u"'le' dd 'à' HH'h'mm"_s << false << u"le 05 à 14h30"_s;
    QTest::newRow("quote inside text") << march << u"dd 'o''clock'"_s << true << u"05 o'clock"_s;
}

void TestTextForms::formatDate()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, pattern);
    QFETCH(bool, english);
    QFETCH(QString, text);
    QCOMPARE(TextForms::formatDate(
                 dateTime, pattern, english ? DateLocale::English : DateLocale::French),
        text);
}

void TestTextForms::parseIsoDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid when the text must not read
    const QDate day(2026, 3, 5);
    // A date alone reads as midnight local time.
    QTest::newRow("date only") << u"2026-03-05"_s << QDateTime(day, QTime(0, 0), Qt::LocalTime);
    QTest::newRow("local time") << u"2026-03-05T14:30:00"_s
                                << QDateTime(day, QTime(14, 30), Qt::LocalTime);
    // A space may replace T. Only milliseconds are kept, so .123456 becomes 123 ms.
    QTest::newRow("space and fraction")
        << u"2026-03-05 14:30:00.123456"_s << QDateTime(day, QTime(14, 30, 0, 123), Qt::LocalTime);
    // Z gives a UTC value with the written time. An offset is converted to the same instant in
    // UTC: 14:30 at +01:00 becomes 13:30 UTC. 23:00 at -0230, written without a colon, becomes
    // 01:30 UTC on the following day.
    QTest::newRow("utc mark keeps the written time")
        << u"2026-03-05T14:30:00.000000Z"_s << QDateTime(day, QTime(14, 30), Qt::UTC);
    QTest::newRow("offset becomes the same instant in utc")
        << u"2026-03-05T14:30:00+01:00"_s << QDateTime(day, QTime(13, 30), Qt::UTC);
    QTest::newRow("negative offset crosses midnight")
        << u"2026-03-05T23:00:00-0230"_s << QDateTime(QDate(2026, 3, 6), QTime(1, 30), Qt::UTC);
    QTest::newRow("compact") << u"20260305T143000"_s
                             << QDateTime(day, QTime(14, 30), Qt::LocalTime);
    // Invalid expected values mark texts that must not read: a missing day, a day or hour out of
    // range, a day-first date and an empty string.
    QTest::newRow("no day") << u"2026-03"_s << QDateTime();
    QTest::newRow("impossible day") << u"2026-02-30"_s << QDateTime();
    QTest::newRow("impossible hour") << u"2026-03-05T25:00:00"_s << QDateTime();
    QTest::newRow("french date") << u"05/03/2026"_s << QDateTime();
    QTest::newRow("empty") << QString() << QDateTime();
}

void TestTextForms::parseIsoDateTime()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> read = TextForms::parseIsoDateTime(text);
    QCOMPARE(read.has_value(), expected.isValid());
    if (!read)
        return;
    QCOMPARE(*read, expected);
    // QDateTime equality compares instants, so a UTC value and a local value for the same moment
    // could still compare equal. The time spec is therefore checked separately.
    QCOMPARE(read->timeSpec(), expected.timeSpec());
    // What the screens write is the time as held, without any zone conversion.
    QCOMPARE(TextForms::formatDate(*read, "HH:mm"), expected.toString(u"HH:mm"_s));
}

// Only text forms are tested, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestTextForms)
#include "tst_text_forms.moc"
