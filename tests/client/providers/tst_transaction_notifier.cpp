// The paged transaction list: first load of today's transactions, reloads that fail without
// losing the rows, further pages one at a time, the filters as the server receives them, answers
// arriving out of order, and the one-transaction lookup that follows the list.

#include "client/providers/held_answer_server.h"
#include "client/providers/provider_fixture.h"
#include "providers/single_transaction_provider.h"
#include "providers/transaction_provider.h"
#include "services/api_response.h"
#include "support/await_task.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace ProviderTest;

namespace
{

// Every load, further page and filter change goes to this one path; the page and the filters
// travel as query items.
const QString listPath = u"/api/transactions/3"_s;

// A record with no id shows as -1, so it still takes its place in the list being compared.
QList<qint64> idsOf(const TransactionState &state)
{
    QList<qint64> ids;
    for (const Transaction &transaction : state.transactions)
        ids.append(transaction.id.value_or(-1));
    return ids;
}

// The same day format the server is expected to receive in date_from and date_to under the default
// today filter, read afresh at each call.
QString today()
{
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

} // namespace

// init and cleanup give each slot a fresh Fixture, so scripted answers and recorded requests never
// carry over from one slot to the next.
class TransactionNotifierTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Fixture> m_fixture;

    // The holder, created and settled on a first page of rows 1 and 2 (page 1 of lastPage).
    TransactionNotifier &loaded(int lastPage = 2)
    {
        // The arguments are the ids, the current page, the last page and the total sales. The
        // checks below read them back as currentPage, lastPage and summary.totalSales.
        m_fixture->serve("GET", listPath, 200, transactionsPage({ 1, 2 }, 1, lastPage, 500));
        // Taking the holder from the scope creates it and starts the first page.
        TransactionNotifier &list = transactionProvider(*m_fixture->scope);
        // If the wait times out, only a warning is printed; the caller's own checks then fail on
        // the state that is still refreshing.
        if (!QTest::qWaitFor([&list] { return !list.state().isRefreshing; }))
            qWarning("the first page never came");
        return list;
    }

    // The last request's parameters are rebuilt as a QUrlQuery, so a test can tell an absent item
    // (hasQueryItem) from an empty value.
    QUrlQuery lastQuery() const
    {
        QUrlQuery query;
        for (auto [key, value] : m_fixture->server.lastRequest().params.asKeyValueRange())
            query.addQueryItem(key, value);
        return query;
    }

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void createdWithTodaysTransactionsOfEveryType()
    {
        // lastPage 3 is given so it cannot be confused with the current page 1 in the checks.
        const TransactionNotifier &list = loaded(3);
        QVERIFY(!list.state().isRefreshing);

        const QList<RecordedRequest> requests = m_fixture->requestsTo(listPath);
        QCOMPARE(requests.size(), 1);
        const auto &params = requests.first().params;
        QCOMPARE(params.value(u"page"_s), u"1"_s);
        // The first load asks for 60 rows per page.
        QCOMPARE(params.value(u"per_page"_s), u"60"_s);
        QCOMPARE(params.value(u"date_from"_s), today());
        QCOMPARE(params.value(u"date_to"_s), today());
        // With no type filter the item is left out of the query, not sent empty.
        QVERIFY(!params.contains(u"type"_s));
        QCOMPARE(requests.first().header("Authorization"), "Bearer tok-3");

        const TransactionState &state = list.state();
        QCOMPARE(idsOf(state), QList<qint64>({ 1, 2 }));
        QCOMPARE(state.summary.totalSales, 500.0);
        QCOMPARE(state.currentPage, 1);
        QCOMPARE(state.lastPage, 3);
        QCOMPARE(state.dateFilterMode, DateFilterMode::today);
        QCOMPARE(state.filterType, TransactionTypeFilter::all);
        QVERIFY(!state.error);
    }

    // A status of 0 marks the row where the base URL is moved to a closed port, so the call fails
    // before any HTTP status arrives.
    void failedReloadKeepsTheRows_data()
    {
        QTest::addColumn<int>("status"); // 0: nothing listens any more
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");

        // The server's own message is not used: a 401 gives the fixed refusal text, prefixed with
        // "Exception: ".
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"Unauthenticated."})")
                             << u"Exception: Autorisation requière"_s;
        QTest::newRow("500") << 500 << QByteArray("{}")
                             << u"Exception: "_s + ServiceTexts::generic();
        // A 201 carrying a well-formed page still fails with the generic text, so only a 200
        // counts as success.
        QTest::newRow("201 is no success")
            << 201 << transactionsPage({ 4 }, 1, 1) << u"Exception: "_s + ServiceTexts::generic();
        // A 200 missing the summary gives a readable message naming the missing key, without the
        // "Exception: " prefix.
        QTest::newRow("200 without summary")
            << 200
            << bytes({ { "transactions",
                   { { "data", transactions({ 4 }) }, { "current_page", 1 },
                       { "last_page", 1 } } } })
            << u"Réponse illisible : \"summary\" manque."_s;
        // At connection level the network error text comes through as it is.
        QTest::newRow("connection refused") << 0 << QByteArray() << u"Connection refused"_s;
    }

    void failedReloadKeepsTheRows()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        TransactionNotifier &list = loaded();

        if (status == 0)
            m_fixture->app.setBaseUrl(u"http://127.0.0.1:%1"_s.arg(FakeServer::closedPort()));
        else
            m_fixture->serve("GET", listPath, status, body);
        // refresh goes through the same path as the first load, so the error must land beside the
        // rows already held.
        awaitTask(list.refresh());

        const TransactionState &state = list.state();
        QCOMPARE(state.error.value_or(u"<none>"_s), error);
        // The rows, the 500 total and the lastPage of 2 from the first load all stay through the
        // failure.
        QCOMPARE(idsOf(state), QList<qint64>({ 1, 2 }));
        QCOMPARE(state.summary.totalSales, 500.0);
        QCOMPARE(state.lastPage, 2);
        QVERIFY(!state.isRefreshing);
    }

    void loadMoreAppendsTheNextPage()
    {
        TransactionNotifier &list = loaded();
        // The 999 total in this page must not replace the 500 read by the full load.
        m_fixture->serve("GET", listPath, 200, transactionsPage({ 3 }, 2, 2, 999));

        awaitTask(list.loadMore());

        const TransactionState &state = list.state();
        QCOMPARE(idsOf(state), QList<qint64>({ 1, 2, 3 }));
        QCOMPARE(state.currentPage, 2);
        QCOMPARE(state.lastPage, 2);
        QCOMPARE(state.summary.totalSales, 500.0); // only a full reload reads the totals
        QVERIFY(!state.isLoadingMore);
        // The further page keeps the date filter of the first load and asks only for the next page
        // number.
        QCOMPARE(lastQuery().queryItemValue(u"page"_s), u"2"_s);
        QCOMPARE(lastQuery().queryItemValue(u"date_from"_s), today());

        // On the last page now: nothing more is asked for.
        awaitTask(list.loadMore());
        // The second loadMore was made on page 2 of 2, so it sent nothing and the count stays at
        // the first page plus page 2.
        QCOMPARE(m_fixture->requestsTo(listPath).size(), 2);
    }

    void loadMoreAsksForOnePageAtATime()
    {
        TransactionNotifier &list = loaded(3);
        m_fixture->serve("GET", listPath, 200, transactionsPage({ 3 }, 2, 3));

        QCoro::Task<> first = list.loadMore();
        // isLoadingMore is set as soon as loadMore starts, before any answer.
        QVERIFY(list.state().isLoadingMore);
        // A second loadMore while the first is still under way returns without a request of its
        // own.
        awaitTask(list.loadMore());
        awaitTask(std::move(first));

        // Two requests, the first page and one further page, and row 3 appended only once.
        QCOMPARE(m_fixture->requestsTo(listPath).size(), 2);
        QCOMPARE(idsOf(list.state()), QList<qint64>({ 1, 2, 3 }));
    }

    void failedFurtherPageKeepsTheRows()
    {
        TransactionNotifier &list = loaded();
        // Every further page now gets a 401.
        m_fixture->serve("GET", listPath, 401, "{}");

        awaitTask(list.loadMore());

        const TransactionState &state = list.state();
        QCOMPARE(state.error.value_or(u"<none>"_s), u"Exception: Autorisation requière"_s);
        QCOMPARE(idsOf(state), QList<qint64>({ 1, 2 }));
        // currentPage stays at 1 so that the next loadMore asks again for page 2.
        QCOMPARE(state.currentPage, 1); // the same page can be asked for again
        QVERIFY(!state.isLoadingMore);
    }

    // An empty dateFrom or dateTo means that query item must be absent.
    void dateFilterSentAsQuery_data()
    {
        QTest::addColumn<DateFilterMode>("mode");
        QTest::addColumn<std::optional<QDateTime>>("from");
        QTest::addColumn<std::optional<QDateTime>>("to");
        QTest::addColumn<QString>("dateFrom"); // empty: not sent
        QTest::addColumn<QString>("dateTo");

        // The single-date row uses the same day for both ends, and both ends are sent.
        const QDateTime fifth(QDate(2026, 3, 5), QTime(0, 0));
        QTest::newRow("all") << DateFilterMode::all << std::optional<QDateTime>()
                             << std::optional<QDateTime>() << QString() << QString();
        QTest::newRow("single date") << DateFilterMode::singleDate << std::optional(fifth)
                                     << std::optional(fifth) << u"2026-03-05"_s << u"2026-03-05"_s;
        // Only the dates are sent; the midnight time of each bound does not appear in the query.
        QTest::newRow("range") << DateFilterMode::range
                               << std::optional(QDateTime(QDate(2026, 2, 27), QTime(0, 0)))
                               << std::optional(QDateTime(QDate(2026, 3, 31), QTime(0, 0)))
                               << u"2026-02-27"_s << u"2026-03-31"_s;
    }

    void dateFilterSentAsQuery()
    {
        QFETCH(DateFilterMode, mode);
        QFETCH(std::optional<QDateTime>, from);
        QFETCH(std::optional<QDateTime>, to);
        QFETCH(QString, dateFrom);
        QFETCH(QString, dateTo);
        TransactionNotifier &list = loaded();

        // Applying a filter reloads from page 1, whatever page was reached before.
        awaitTask(list.applyDateFilter(mode, from, to));

        const QUrlQuery query = lastQuery();
        QCOMPARE(query.queryItemValue(u"page"_s), u"1"_s);
        QCOMPARE(query.hasQueryItem(u"date_from"_s), !dateFrom.isEmpty());
        QCOMPARE(query.hasQueryItem(u"date_to"_s), !dateTo.isEmpty());
        QCOMPARE(query.queryItemValue(u"date_from"_s), dateFrom);
        QCOMPARE(query.queryItemValue(u"date_to"_s), dateTo);
        QCOMPARE(list.state().dateFilterMode, mode);
        // The state keeps the QDateTime bounds exactly as given, while the query carries only
        // their dates.
        QCOMPARE(list.state().filterDateFrom, from);
        QCOMPARE(list.state().filterDateTo, to);
    }

    void typeFilterSentAsQuery_data()
    {
        QTest::addColumn<TransactionTypeFilter>("filter");
        QTest::addColumn<QString>("type"); // empty: not sent

        QTest::newRow("sales") << TransactionTypeFilter::sale << u"sale"_s;
        QTest::newRow("purchases") << TransactionTypeFilter::purchase << u"purchase"_s;
        QTest::newRow("every type") << TransactionTypeFilter::all << QString();
    }

    // Switching first to purchase means the "every type" row checks that the item is removed
    // again, not merely never sent.
    void typeFilterSentAsQuery()
    {
        QFETCH(TransactionTypeFilter, filter);
        QFETCH(QString, type);
        TransactionNotifier &list = loaded();
        // This filter change is fully awaited, so the next query read is the one made by the
        // filter under test.
        awaitTask(list.applyTypeFilter(TransactionTypeFilter::purchase));

        awaitTask(list.applyTypeFilter(filter));

        const QUrlQuery query = lastQuery();
        QCOMPARE(query.hasQueryItem(u"type"_s), !type.isEmpty());
        QCOMPARE(query.queryItemValue(u"type"_s), type);
        // The type filter keeps the today date filter from the first load.
        QCOMPARE(query.queryItemValue(u"date_from"_s), today()); // the date filter stays
        QCOMPARE(list.state().filterType, filter);
    }

    void laterReloadWinsOverAnEarlierOneAnsweredLast()
    {
        // HeldAnswerServer keeps each request unanswered until answer is called with its index,
        // counting in arrival order from 0.
        HeldAnswerServer held;
        // The base URL is switched before the holder exists, so its first load is also held, as
        // request 0.
        m_fixture->app.setBaseUrl(held.baseUrl());
        TransactionNotifier &list = transactionProvider(*m_fixture->scope);
        QTRY_COMPARE(held.count(), 1);
        held.answer(0, transactionsPage({ 1 }, 1, 1));
        QTRY_VERIFY(!list.state().isRefreshing);

        // Two reloads under way at once: request 1 for every type, then request 2 for sales only.
        QCoro::Task<> everyType = list.refresh();
        QCoro::Task<> salesOnly = list.applyTypeFilter(TransactionTypeFilter::sale);
        QTRY_COMPARE(held.count(), 3);
        QCOMPARE(held.query(2).queryItemValue(u"type"_s), u"sale"_s);
        // The later reload is answered first and applied.
        held.answer(2, transactionsPage({ 7 }, 1, 1, 70));
        awaitTask(std::move(salesOnly));
        // The earlier reload is answered last. Its rows 1 and 2 and its total of 300 must be
        // dropped, not laid over the sales result.
        held.answer(1, transactionsPage({ 1, 2 }, 1, 1, 300));
        awaitTask(std::move(everyType));

        const TransactionState &state = list.state();
        // Only the later reload's row 7, its total of 70 and its sales filter remain.
        QCOMPARE(idsOf(state), QList<qint64>({ 7 }));
        QCOMPARE(state.summary.totalSales, 70.0);
        QCOMPARE(state.filterType, TransactionTypeFilter::sale);
        QVERIFY(!state.isRefreshing);
    }

    // A further page answered after a reload has replaced the list must be thrown away rather than
    // appended.
    void pageOfAReplacedListIsNotAppended()
    {
        HeldAnswerServer held;
        m_fixture->app.setBaseUrl(held.baseUrl());
        TransactionNotifier &list = transactionProvider(*m_fixture->scope);
        QTRY_COMPARE(held.count(), 1);
        held.answer(0, transactionsPage({ 1, 2 }, 1, 3));
        QTRY_VERIFY(!list.state().isRefreshing);

        // Request 1 asks for page 2 and request 2 reloads page 1; both are held.
        QCoro::Task<> further = list.loadMore();
        QCoro::Task<> reload = list.refresh();
        QTRY_COMPARE(held.count(), 3);
        // The reload is answered first: rows 5 and 6 on page 1 of 3.
        held.answer(2, transactionsPage({ 5, 6 }, 1, 3));
        awaitTask(std::move(reload));
        // The stale page 2 answer, rows 3 and 4, arrives after the reload and must not be
        // appended.
        held.answer(1, transactionsPage({ 3, 4 }, 2, 3));
        awaitTask(std::move(further));
        QCOMPARE(idsOf(list.state()), QList<qint64>({ 5, 6 }));
        QCOMPARE(list.state().currentPage, 1);
        // isLoadingMore is cleared even though the page it fetched was dropped.
        QVERIFY(!list.state().isLoadingMore);

        // Nothing is left blocked: the next further page is asked for and appended.
        QCoro::Task<> next = list.loadMore();
        QTRY_COMPARE(held.count(), 4);
        // The next further page asks for page 2 again, because the reload set currentPage back to
        // 1.
        QCOMPARE(held.query(3).queryItemValue(u"page"_s), u"2"_s);
        held.answer(3, transactionsPage({ 8 }, 2, 3));
        awaitTask(std::move(next));
        QCOMPARE(idsOf(list.state()), QList<qint64>({ 5, 6, 8 }));
    }

    // The one-transaction lookup reads from the list's rows, so it changes when a reload changes
    // them.
    void singleTransactionFollowsTheList()
    {
        TransactionNotifier &list = loaded();
        // The lookups for ids 2 and 9 are made once the list holds rows 1 and 2.
        const WatchHandle<SingleTransactionHolder> second
            = singleTransactionProvider(*m_fixture->scope, 2);
        const WatchHandle<SingleTransactionHolder> ninth
            = singleTransactionProvider(*m_fixture->scope, 9);
        // Id 2 is on the first page, so its record is already there. Id 9 is not, so that state
        // stays empty.
        QCOMPARE(second->state().value().id, 2);
        QVERIFY(!ninth->state());

        // The spy is set before the reload so that only changes caused by the reload are counted.
        QSignalSpy ninthChanged(ninth.get(), &StateHolderBase::changed);
        m_fixture->serve("GET", listPath, 200, transactionsPage({ 9 }, 1, 1));
        awaitTask(list.refresh());

        // After a reload that holds only row 9, the record for id 2 is gone and id 9 has its
        // record.
        QVERIFY(!second->state());
        QCOMPARE(ninth->state().value().id, 9);
        // The lookup for id 9 signals changed exactly once for that reload.
        QCOMPARE(ninthChanged.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TransactionNotifierTest)
#include "tst_transaction_notifier.moc"
