// The day's figures call: the request it sends, how each answer is read, and that it raises
// instead of reporting, with the generic text for every refused status (401 included).

#include "client/services/service_fixture.h"
#include "core/json_read.h"
#include "services/service_call.h"
#include "services/transaction/transaction_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

// The 7 is not an argument of fetchDashboardSummary, so it comes from the fixture's context.
const QString summaryPath = u"/api/transactions/7/summary"_s;

// The call in one line: the three figures, or what it raised.
QString outcome(AppContext &context)
{
    // This call throws instead of returning an outcome, so each kind of failure is caught here and
    // turned into a line that a row can compare.
    try {
        const DashboardSummary summary = awaitTask(fetchDashboardSummary(context));
        return u"sales %1 purchases %2 count %3"_s.arg(summary.todaySales)
            .arg(summary.todayPurchases)
            .arg(summary.todayCount);
    } catch (const ServiceError &error) {
        return u"raised: "_s + error.text();
    } catch (const JsonReadError &) {
        return u"unreadable"_s;
    } catch (const ConnectionFailure &) {
        return u"connection failure"_s;
    }
}

} // namespace

class DashboardSummaryServiceTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Fixture> m_fixture;

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void request()
    {
        // The server answers 500, so the call ends in an error, yet the request it sent is still
        // recorded and checked; the returned line is not needed here.
        m_fixture->server.answer("GET", summaryPath, { 500, "{}" });
        outcome(m_fixture->context());

        // A count of exactly 1 shows that the failed status is not retried.
        QCOMPARE(m_fixture->server.requests().size(), 1);
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.method, u"GET"_s);
        QCOMPARE(sent.path, summaryPath);
        QCOMPARE(queryText(sent), QString());
        QCOMPARE(sent.body, QByteArray());
        QByteArray why;
        QVERIFY2(headersMatch(sent, HeaderSet::reading, why), why.constData());
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");

        const QString generic = u"raised: "_s + ServiceTexts::generic();
        QTest::newRow("200 figures")
            << 200 << R"({"today_sales":125000,"today_purchases":48000.5,"today_count":12})"_ba
            << u"sales 125000 purchases 48000.5 count 12"_s;
        // A count with a fraction is truncated toward zero, so 3.9 gives 3 and -2.7 gives -2,
        // while amounts keep their fraction, as 1.5 and 48000.5 show.
        QTest::newRow("200 count with a fraction is truncated")
            << 200 << R"({"today_sales":1.5,"today_purchases":0,"today_count":3.9})"_ba
            << u"sales 1.5 purchases 0 count 3"_s;
        QTest::newRow("200 negative count truncated toward zero")
            << 200 << R"({"today_count":-2.7})"_ba << u"sales 0 purchases 0 count -2"_s;
        // A missing or null figure reads as 0, and an object with none of the three keys gives all
        // zeros without failing.
        QTest::newRow("200 without count")
            << 200 << R"({"today_sales":900,"today_purchases":100})"_ba
            << u"sales 900 purchases 100 count 0"_s;
        QTest::newRow("200 nulls")
            << 200 << R"({"today_sales":null,"today_purchases":null,"today_count":null})"_ba
            << u"sales 0 purchases 0 count 0"_s;
        QTest::newRow("200 other keys only")
            << 200 << R"({"message":"ok"})"_ba << u"sales 0 purchases 0 count 0"_s;
        // A figure given as text, a count too big for 64 bits (1e20), a top-level array or a body
        // that is not JSON each raise the JSON read error.
        QTest::newRow("200 amount as text")
            << 200 << R"({"today_sales":"1500"})"_ba << u"unreadable"_s;
        QTest::newRow("200 count beyond 64 bits")
            << 200 << R"({"today_count":1e20})"_ba << u"unreadable"_s;
        QTest::newRow("200 a list") << 200 << "[]"_ba << u"unreadable"_s;
        QTest::newRow("200 not json") << 200 << "<html>"_ba << u"unreadable"_s;
        // Every status other than 200 raises the generic text, 401 included, so neither the
        // server's message nor the unauthorized text reaches the caller.
        QTest::newRow("201 raises the generic text") << 201 << R"({"today_sales":1})"_ba << generic;
        QTest::newRow("401 raises the generic text")
            << 401 << R"({"message":"Unauthenticated."})"_ba << generic;
        QTest::newRow("403 raises the generic text") << 403 << R"({"error":"x"})"_ba << generic;
        QTest::newRow("404 raises the generic text") << 404 << R"({"error":"x"})"_ba << generic;
        QTest::newRow("500 raises the generic text") << 500 << "<html>"_ba << generic;
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        m_fixture->server.answer("GET", summaryPath, { status, answer });

        QCOMPARE(outcome(m_fixture->context()), expected);
    }

    void connectionFailurePassesThrough()
    {
        // Pointing the base URL at a closed local port makes the connection itself fail, and the
        // row expects that failure to leave the call as ConnectionFailure rather than as a
        // ServiceError.
        m_fixture->app.setBaseUrl(u"http://127.0.0.1:%1"_s.arg(FakeServer::closedPort()));
        QCOMPARE(outcome(m_fixture->context()), u"connection failure"_s);
    }
};

QTEST_GUILESS_MAIN(DashboardSummaryServiceTest)
#include "tst_dashboard_summary_service.moc"
