// The day's figures' holder: loaded on first read and shared by its readers, gone when the last
// reader lets go (and loaded afresh by the next one), loaded again for its readers when it is
// discarded, failures as texts, and an answer overtaken by a newer load dropped.

#include "client/providers/held_answer_server.h"
#include "client/providers/provider_fixture.h"
#include "providers/dashboard_summary_provider.h"
#include "services/api_response.h"

#include <QNetworkReply>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ProviderTest;

namespace
{

// The 3 in the path is the fixture's shop id, taken from the stored session.
const QString summaryPath = u"/api/transactions/3/summary"_s;

QByteArray figures(double sales, int count)
{
    return bytes({ { "today_sales", sales }, { "today_purchases", 0 }, { "today_count", count } });
}

// "loading", "failed: <text>" or "<sales>/<count>".
QString describe(const DashboardSummaryHolder &holder)
{
    // Loading is checked first, then the error, so a value is read only when the state holds one.
    const AsyncValue<DashboardSummary> &state = holder.state();
    if (state.isLoading())
        return u"loading"_s;
    if (state.hasError())
        return u"failed: "_s + state.error();
    return u"%1/%2"_s.arg(state.value().todaySales).arg(state.value().todayCount);
}

} // namespace

class DashboardSummaryProviderTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Fixture> m_fixture;

    // Lets the holders let go of their handles go (they are deleted from the event loop).
    static void release() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    // The scope is destroyed before the rest of the fixture, so the holders go while the context
    // they use still exists.
    void cleanup()
    {
        m_fixture->scope.reset();
        m_fixture.reset();
    }

    void sharedWhileRead()
    {
        m_fixture->serve("GET", summaryPath, 200, figures(1500, 4));
        WatchHandle<DashboardSummaryHolder> home = dashboardSummaryProvider(*m_fixture->scope);
        // The first read starts the load at once, so the holder is already loading before any
        // answer arrives.
        QCOMPARE(describe(*home), u"loading"_s);
        QTRY_COMPARE(describe(*home), u"1500/4"_s);

        WatchHandle<DashboardSummaryHolder> other = dashboardSummaryProvider(*m_fixture->scope);
        QCOMPARE(other.get(), home.get());
        // Dropping one of two handles, with deferred deletes processed, must keep the holder, and
        // no second request is sent.
        home.reset();
        release();
        QVERIFY(m_fixture->scope->contains<DashboardSummaryHolder>());
        QCOMPARE(m_fixture->requestsTo(summaryPath).size(), 1);
    }

    void goneWhenUnread()
    {
        m_fixture->serve("GET", summaryPath, 200, figures(1500, 4));
        WatchHandle<DashboardSummaryHolder> first = dashboardSummaryProvider(*m_fixture->scope);
        QTRY_COMPARE(describe(*first), u"1500/4"_s);
        first.reset();
        release();
        // Once the last handle is gone and its deferred deletion has run, the holder leaves the
        // scope, so the next read builds a new one.
        QVERIFY(!m_fixture->scope->contains<DashboardSummaryHolder>());

        m_fixture->serve("GET", summaryPath, 200, figures(2000, 5));
        WatchHandle<DashboardSummaryHolder> again = dashboardSummaryProvider(*m_fixture->scope);
        QCOMPARE(describe(*again), u"loading"_s);
        QTRY_COMPARE(describe(*again), u"2000/5"_s);
        // The second read shows the new figures from a fresh request instead of the values the
        // dropped holder had loaded.
        QCOMPARE(m_fixture->requestsTo(summaryPath).size(), 2);
    }

    void discard_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("requests");

        QTest::newRow("a screen reads the figures: loaded again") << true << 2;
        QTest::newRow("nobody reads them: nothing is sent") << false << 0;
    }
    void discard()
    {
        QFETCH(bool, read);
        QFETCH(int, requests);
        m_fixture->serve("GET", summaryPath, 200, figures(1500, 4));
        WatchHandle<DashboardSummaryHolder> home;
        if (read) {
            home = dashboardSummaryProvider(*m_fixture->scope);
            QTRY_COMPARE(describe(*home), u"1500/4"_s);
        }

        // The new answer is set up before the discard, so a reload triggered by it receives these
        // figures.
        m_fixture->serve("GET", summaryPath, 200, figures(9000, 6));
        discardDashboardSummary(*m_fixture->scope);
        release();
        if (read) {
            QCOMPARE(describe(*home), u"loading"_s);
            QTRY_COMPARE(describe(*home), u"9000/6"_s);
        } else {
            QVERIFY(!m_fixture->scope->contains<DashboardSummaryHolder>());
        }
        // Waiting until no reply is left means that a request sent late would still be counted
        // below.
        QVERIFY(QTest::qWaitFor(
            [this] { return m_fixture->app.network.findChildren<QNetworkReply *>().isEmpty(); }));
        QCOMPARE(m_fixture->requestsTo(summaryPath).size(), requests);
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");

        // A 401 and a 500 both show the generic service text after "Exception: ", while a 200 with
        // the amount as text names the field that could not be read.
        const QString refused = u"failed: Exception: "_s + ServiceTexts::generic();
        QTest::newRow("401") << 401 << R"({"message":"Unauthenticated."})"_ba << refused;
        QTest::newRow("500") << 500 << "{}"_ba << refused;
        QTest::newRow("amount as text") << 200 << R"({"today_sales":"12"})"_ba
                                        << u"failed: Réponse illisible : \"today_sales\" "
                                           u"n'est pas un nombre."_s;
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        m_fixture->serve("GET", summaryPath, status, answer);

        WatchHandle<DashboardSummaryHolder> home = dashboardSummaryProvider(*m_fixture->scope);
        QTRY_COMPARE(describe(*home), expected);
    }

    void overtakenAnswerDropped()
    {
        HeldAnswerServer held;
        // Requests now go to the held server, which answers only when told to, so the order of the
        // answers is chosen by the test.
        m_fixture->app.setBaseUrl(held.baseUrl());
        WatchHandle<DashboardSummaryHolder> home = dashboardSummaryProvider(*m_fixture->scope);
        QTRY_COMPARE(held.count(), 1);
        // The discard starts a second load while the first request is still waiting, which makes
        // the first load outdated.
        discardDashboardSummary(*m_fixture->scope);
        QTRY_COMPARE(held.count(), 2);

        // The first request's answer comes first but belongs to a load that was replaced.
        held.answer(0, figures(100, 1));
        // When only one reply is left, the first answer has been received and handled, yet the
        // holder must still be loading.
        QTRY_COMPARE(m_fixture->app.network.findChildren<QNetworkReply *>().size(), 1);
        QCOMPARE(describe(*home), u"loading"_s);
        held.answer(1, figures(200, 2));
        // Only the second request's answer, which belongs to the current load, may set the
        // figures.
        QTRY_COMPARE(describe(*home), u"200/2"_s);
    }
};

QTEST_GUILESS_MAIN(DashboardSummaryProviderTest)
#include "tst_dashboard_summary_provider.moc"
