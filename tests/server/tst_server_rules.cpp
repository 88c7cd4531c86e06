// The pure rules under the API: exact amounts and quantities, and the activity report's sheets.

#include "domain/activity_report.h"
#include "domain/money.h"
#include "domain/timestamps.h"

#include <QTest>

using namespace tamsel;
using namespace Qt::StringLiterals;

// Tests the pure rules the API relies on, with no database or HTTP involved. Amount text is parsed
// into exact scaled integers. A single integer is formatted as cents, as milli, as whole units and
// as an FCFA label. Transactions are grouped by month into the activity report's summary and
// per-month sheets. Each data-driven case pairs an input with its exact expected result, and an
// empty optional stands for a refused input.
class TestServerRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amountsAreReadExactly_data();
    void amountsAreReadExactly();
    void textForms_data();
    void textForms();
    void reportHasOneRowPerMonth();
};

void TestServerRules::amountsAreReadExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("cents"); // nothing: refused

    QTest::newRow("whole") << u"150"_s << std::optional<qint64>(15000);
    QTest::newRow("client's double form") << u"1500.0"_s << std::optional<qint64>(150000);
    // Parsing rounds to two decimals instead of cutting them off, so 19.999999999999996 gives 2000
    // cents. Likewise, 0.005 rounds up to 1 cent.
    QTest::newRow("float noise") << u"19.999999999999996"_s << std::optional<qint64>(2000);
    QTest::newRow("half a centime rounds up") << u"0.005"_s << std::optional<qint64>(1);
    QTest::newRow("surrounding spaces") << u" 12.5 "_s << std::optional<qint64>(1250);
    QTest::newRow("negative") << u"-3"_s << std::optional<qint64>(-300);
    // Only a dot is accepted as the decimal mark. Commas, exponents, empty text, a lone dot and
    // values too large to hold are all refused.
    QTest::newRow("comma") << u"2,5"_s << std::optional<qint64>();
    QTest::newRow("exponent") << u"1e3"_s << std::optional<qint64>();
    QTest::newRow("empty") << u""_s << std::optional<qint64>();
    QTest::newRow("only a point") << u"."_s << std::optional<qint64>();
    QTest::newRow("too large") << u"99999999999999999"_s << std::optional<qint64>();
}

void TestServerRules::amountsAreReadExactly()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, cents);
    // The 2 is the number of decimals kept, so the result is in hundredths.
    const std::optional<std::int64_t> parsed = parseScaled(text.toStdString(), 2);
    QCOMPARE(parsed.has_value(), cents.has_value());
    if (cents)
        QCOMPARE(*parsed, *cents);
}

void TestServerRules::textForms_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("cents");
    QTest::addColumn<QString>("milli");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("fcfa");

    // The same integer is read both as cents and as thousandths. wholeUnits rounds the thousandths
    // down: 1500 gives 1 and -500 gives -1. The FCFA form groups thousands with spaces, uses a
    // comma for decimals and leaves out ",00" on whole amounts.
    QTest::newRow("zero") << qint64(0) << u"0.00"_s << u"0.00"_s << qint64(0) << u"0 FCFA"_s;
    QTest::newRow("small") << qint64(5) << u"0.05"_s << u"0.005"_s << qint64(0) << u"0,05 FCFA"_s;
    QTest::newRow("half") << qint64(1500) << u"15.00"_s << u"1.50"_s << qint64(1) << u"15 FCFA"_s;
    QTest::newRow("thousands") << qint64(400000050) << u"4000000.50"_s << u"400000.05"_s
                               << qint64(400000) << u"4 000 000,50 FCFA"_s;
    QTest::newRow("below zero") << qint64(-500) << u"-5.00"_s << u"-0.50"_s << qint64(-1)
                                << u"-5 FCFA"_s;
}

void TestServerRules::textForms()
{
    QFETCH(qint64, value);
    QFETCH(QString, cents);
    QFETCH(QString, milli);
    QFETCH(qint64, units);
    QFETCH(QString, fcfa);
    QCOMPARE(QString::fromStdString(formatCents(value)), cents);
    QCOMPARE(QString::fromStdString(formatMilli(value)), milli);
    QCOMPARE(wholeUnits(value), units);
    QCOMPARE(QString::fromStdString(formatFcfa(value)), fcfa);
}

void TestServerRules::reportHasOneRowPerMonth()
{
    const auto record = [](std::int64_t id, const std::string &type, const QDateTime &when,
                            Cents total, Cents discount, bool canceled) {
        TransactionRecord t;
        t.id = id;
        t.type = type;
        t.total = total;
        t.discount = discount;
        t.paymentStatus = "paid";
        t.createdAt = storedTime(when);
        if (canceled)
            t.canceledAt = t.createdAt;
        return t;
    };
    // Sale 1 at 23:30 on January 31 must still count in January, and sale 4 at midnight on March 1
    // in March. Sale 3 is cancelled and should count nowhere.
    const std::vector<TransactionRecord> transactions = {
        record(1, "sale", QDateTime(QDate(2026, 1, 31), QTime(23, 30)), 100000, 20000, false),
        record(2, "purchase", QDateTime(QDate(2026, 1, 5), QTime(9, 0)), 30000, 0, false),
        record(3, "sale", QDateTime(QDate(2026, 1, 6), QTime(9, 0)), 500000, 0, true),
        record(4, "sale", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 50000, 0, false),
    };
    // January 15 to March 2 covers three calendar months, even though the period only partly
    // covers the first and last.
    const std::vector<MonthFigures> months
        = monthlyFigures(QDate(2026, 1, 15), QDate(2026, 3, 2), transactions);
    const std::vector<ReportSheet> sheets = activitySheets(months);

    // The summary sheet comes first, followed by one sheet for each month, including a month with
    // no transactions.
    QCOMPARE(sheets.size(), std::size_t(4));
    const ReportSheet &summary = sheets.front();
    QCOMPARE(QString::fromStdString(summary.name), u"Rapport"_s);
    QCOMPARE(summary.rows.size(), std::size_t(3));
    const std::vector<ReportCell> &january = summary.rows.at(0);
    QCOMPARE(QString::fromStdString(january.at(0).text), u"Janvier"_s);
    // Sale 1 is 1000.00 total less 200.00 discount, giving 800 net. The cancelled 5000.00 sale is
    // left out.
    QCOMPARE(january.at(1).number, 800.0); // net sales, the cancelled one left out
    QCOMPARE(january.at(2).number, 300.0); // purchases
    QCOMPARE(january.at(3).number, 500.0); // net balance
    // Only the two live transactions count; the cancelled sale is left out.
    QCOMPARE(january.at(4).number, 2.0); // transactions
    QCOMPARE(january.at(5).number, 0.625); // 500 / 800
    QCOMPARE(january.at(6).number, 2026.0);
    QCOMPARE(QString::fromStdString(summary.rows.at(1).at(0).text), u"Février"_s);
    QCOMPARE(summary.rows.at(1).at(5).number, 0.0); // nothing sold: no division by zero
    // The March row shows the 500.00 sale made at midnight.
    QCOMPARE(summary.rows.at(2).at(1).number, 500.0);

    QCOMPARE(QString::fromStdString(sheets.at(1).name), u"Janvier 2026"_s);
    QCOMPARE(sheets.at(1).rows.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(sheets.at(2).name), u"Février 2026"_s);
    // A month with no transactions still gets its sheet, holding a single message row.
    QCOMPARE(QString::fromStdString(sheets.at(2).rows.at(0).at(0).text),
        u"Aucune transaction ce mois-ci."_s);
    QCOMPARE(QString::fromStdString(sheets.at(3).name), u"Mars 2026"_s);
}

QTEST_GUILESS_MAIN(TestServerRules)
#include "tst_server_rules.moc"
