// The transaction calls: the requests they send and how each answer is reported, including the
// page fetch, which raises instead of reporting.

#include "client/services/service_fixture.h"
#include "core/json_read.h"
#include "services/service_call.h"
#include "services/transaction/transaction_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

// Two lines as the sale screen sends them (JSON numbers).
nlohmann::ordered_json lines()
{
    // Parses the same JSON that linesText holds, so a request body built from it can be compared
    // byte for byte; the decimals such as 2.0 and 0.0 survive the round trip.
    return nlohmann::ordered_json::parse(
        R"([{"product_id":31,"quantity":2.0,"unit_price":1500.0,"purchase_price":1200.0},)"
        R"({"product_id":32,"quantity":0.5,"unit_price":250.5,"purchase_price":0.0}])");
}
// Must stay identical to the text inside lines(), because requests_data splices it directly into
// the expected bodies.
const QByteArray linesText
    = R"([{"product_id":31,"quantity":2.0,"unit_price":1500.0,"purchase_price":1200.0},)"
      R"({"product_id":32,"quantity":0.5,"unit_price":250.5,"purchase_price":0.0}])";

// One line per transaction: id, type, total-discount, payment status, customer name, and the
// number of payments. The amounts are text as read, so oneTransaction gives "51 sale
// 3125.25-125.25 partial Awa payments 1", while a missing or null discount shows as "0.0".
QString describeTransaction(const Transaction &transaction)
{
    return u"%1 %2 %3-%4 %5 %6 payments %7"_s.arg(transaction.id.value_or(-1))
        .arg(transaction.type.value_or(u"-"_s), transaction.totalAmount, transaction.discount,
            transaction.paymentStatus.value_or(u"-"_s),
            transaction.customer ? transaction.customer->name.value_or(u"-"_s) : u"-"_s)
        .arg(transaction.payments.size());
}

// Joins each transaction's line with " | "; an empty list gives an empty string.
QString describeTransactions(const QList<Transaction> &transactions)
{
    QStringList rows;
    for (const Transaction &transaction : transactions)
        rows.append(describeTransaction(transaction));
    return rows.join(u" | "_s);
}

// Describer for cancelTransaction, whose successful value is std::monostate.
QString noData(std::monostate)
{
    return u"?"_s;
}

// Each runner uses transaction 51, and the list calls build their paths from the stored shop id 7.
// creatTransaction passes the total, then the paid amount, then the discount, which requests_data
// shows as "3125.25", "1000.0" and "125.25".
const QMap<QString, Call> calls = {
    { u"creatTransaction"_s,
        { "POST", u"/api/transactions"_s,
            [](Fixture &fixture) {
                return outcomeOf(awaitTask(creatTransaction(fixture.context(), u"sale"_s, lines(),
                                     0, u"Awa Ndiaye"_s, QString(), 3125.25, 1000, 125.25)),
                    describeTransaction);
            } } },
    { u"updateTransaction"_s,
        { "POST", u"/api/transactions/updateTransactions"_s,
            [](Fixture &fixture) {
                // A discount of 0 is sent as the text "0.0".
                return outcomeOf(awaitTask(updateTransaction(fixture.context(), 51, lines(), 0)),
                    describeTransaction);
            } } },
    { u"creatPayTransaction"_s,
        { "POST", u"/api/transactions/51/pay"_s,
            [](Fixture &fixture) {
                return outcomeOf(
                    awaitTask(creatPayTransaction(fixture.context(), 51)), describeTransaction);
            } } },
    { u"getTransactionsUnpaid"_s,
        { "GET", u"/api/transactions/7/unpaid"_s,
            [](Fixture &fixture) {
                return outcomeOf(
                    awaitTask(getTransactionsUnpaid(fixture.context())), describeTransactions);
            } } },
    { u"getCanceledTransactions"_s,
        { "GET", u"/api/transactions/7/canceled"_s,
            [](Fixture &fixture) {
                return outcomeOf(
                    awaitTask(getCanceledTransactions(fixture.context())), describeTransactions);
            } } },
    { u"cancelTransaction"_s,
        { "PUT", u"/api/transactions/51/cancel"_s,
            [](Fixture &fixture) {
                return outcomeOf(awaitTask(cancelTransaction(fixture.context(), 51)), noData);
            } } },
};

// The amounts arrive as decimal text, and there is one payment, which gives the "payments 1" in
// the expected outcome.
const QByteArray oneTransaction
    = R"({"transaction":{"id":51,"user_id":2,"shop_id":7,"total_amount":"3125.25","discount":"125.25","created_at":"2025-03-05T10:00:00","payment_status":"partial","type":"sale","customer":{"id":9,"name":"Awa"},"details":[],"payments":[{"id":1,"amount_paid":"1000.00"}]},"message":"Vente enregistrée"})";
const QString oneTransactionOutcome
    = success(u"51 sale 3125.25-125.25 partial Awa payments 1"_s, u"Vente enregistrée"_s);
// The first transaction's total is a JSON number, so it shows as "3000". The second has no
// customer and a null discount, and both show as defaults.
const QByteArray twoTransactions
    = R"({"transactions":[{"id":51,"total_amount":3000,"type":"sale","payment_status":"pending"},{"id":49,"total_amount":"800.00","discount":null,"type":"purchase"}]})";
const QString twoTransactionsOutcome
    = success(u"51 sale 3000-0.0 pending - payments 0 | 49 purchase 800.00-0.0 - - payments 0"_s);

// A page fetch in one line: the page, or what it raised.
QString pageOutcome(AppContext &context, int page, std::optional<QDateTime> from,
    std::optional<QDateTime> to, TransactionTypeFilter type)
{
    // Turns every expected outcome into text: ServiceError becomes "raised: " plus its text,
    // JsonReadError becomes "unreadable", and ConnectionFailure becomes "connection failure". Any
    // other exception propagates out of the test.
    try {
        const TransactionsPage result
            = awaitTask(fetchTransactionsPage(context, page, from, to, type));
        QStringList ids;
        for (const Transaction &transaction : result.transactions)
            ids.append(QString::number(transaction.id.value_or(-1)));
        // Summary values in the order sales, purchases, profit, count; "-" when the answer has no
        // summary.
        const QString summary = result.summary ? u"%1 %2 %3 %4"_s.arg(result.summary->totalSales)
                                                     .arg(result.summary->totalPurchases)
                                                     .arg(result.summary->totalProfit)
                                                     .arg(result.summary->totalCount)
                                               : u"-"_s;
        return u"page %1/%2: %3; summary %4"_s.arg(result.currentPage)
            .arg(result.lastPage)
            .arg(ids.join(u','), summary);
    } catch (const ServiceError &error) {
        return u"raised: "_s + error.text();
    } catch (const JsonReadError &) {
        return u"unreadable"_s;
    } catch (const ConnectionFailure &) {
        return u"connection failure"_s;
    }
}

// Midnight of the given day. The query only uses the date, so a later time on the same day
// produces the same date_to, as the 23:59 row shows.
QDateTime dayAt(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

} // namespace

// The fixture is rebuilt for every test, so server answers and recorded requests start empty each
// time.
class TransactionServiceTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Fixture> m_fixture;

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void requests_data()
    {
        addRequestColumns();
        // Amounts go out as decimal text, the details as the raw JSON array, client_id as the
        // number 0, and the empty phone as "".
        QTest::newRow("creatTransaction")
            << u"creatTransaction"_s << QString() << HeaderSet::json
            << R"({"shop_id":"7","total_amount":"3125.25","discount":"125.25","paid_amount":"1000.0","transaction_type":"sale","details":)"_ba
                + linesText
                + R"(,"client_id":0,"client_name":"Awa Ndiaye","client_telephone":""})"_ba;
        // The update body carries no shop_id, only the transaction id, the discount, the type and
        // the lines.
        QTest::newRow("updateTransaction")
            << u"updateTransaction"_s << QString() << HeaderSet::json
            << R"({"transaction_id":"51","discount":"0.0","transaction_type":"sale","details":)"_ba
                + linesText + "}"_ba;
        // Pay sends a fixed payment method and omits the Accept header.
        QTest::newRow("creatPayTransaction")
            << u"creatPayTransaction"_s << QString() << HeaderSet::jsonWithoutAccept
            << R"({"payment_method":"Espèce"})"_ba;
        QTest::newRow("getTransactionsUnpaid")
            << u"getTransactionsUnpaid"_s << QString() << HeaderSet::reading << QByteArray();
        QTest::newRow("getCanceledTransactions")
            << u"getCanceledTransactions"_s << QString() << HeaderSet::reading << QByteArray();
        // Cancel is a PUT with no body and the same headers as a read.
        QTest::newRow("cancelTransaction")
            << u"cancelTransaction"_s << QString() << HeaderSet::reading << QByteArray();
    }
    void requests() { verifyRequest(*m_fixture, calls); }

    void statuses_data()
    {
        addStatusColumns();
        const QString connection = ServiceTexts::connectionError();
        const QString generic = ServiceTexts::generic();
        const QString unauthorized = ServiceTexts::unauthorized();
        const QByteArray errors = R"({"errors":{"details":["Stock insuffisant"]}})";

        QTest::newRow("create 200")
            << u"creatTransaction"_s << 200 << oneTransaction << oneTransactionOutcome;
        // A 201 is refused even though the server reports the transaction as stored.
        QTest::newRow("create 201 even if stored")
            << u"creatTransaction"_s << 201 << oneTransaction << failure(generic);
        QTest::newRow("create 200 without transaction")
            << u"creatTransaction"_s << 200 << R"({"message":"ok"})"_ba << failure(connection);
        QTest::newRow("create 200 customer name as number")
            << u"creatTransaction"_s << 200
            << R"({"transaction":{"id":51,"customer":{"name":7}}})"_ba << failure(connection);
        QTest::newRow("create 401")
            << u"creatTransaction"_s << 401 << "{}"_ba << failure(unauthorized);
        // Creation reads neither 404 nor 422, so both give the generic text.
        QTest::newRow("create 404 not read")
            << u"creatTransaction"_s << 404 << R"({"error":"x"})"_ba << failure(generic);
        QTest::newRow("create 422 not read")
            << u"creatTransaction"_s << 422 << errors << failure(generic);

        QTest::newRow("update 200")
            << u"updateTransaction"_s << 200 << oneTransaction << oneTransactionOutcome;
        // Update reads "error" on 404 but still leaves 422 unread.
        QTest::newRow("update 404 gives error")
            << u"updateTransaction"_s << 404 << R"({"error":"Transaction introuvable"})"_ba
            << failure(u"Transaction introuvable"_s);
        QTest::newRow("update 422 not read")
            << u"updateTransaction"_s << 422 << errors << failure(generic);
        QTest::newRow("update 401")
            << u"updateTransaction"_s << 401 << "{}"_ba << failure(unauthorized);

        QTest::newRow("pay 200") << u"creatPayTransaction"_s << 200 << oneTransaction
                                 << oneTransactionOutcome;
        // Pay reads "message" on 404 and 422 but not on 400.
        QTest::newRow("pay 404 gives message")
            << u"creatPayTransaction"_s << 404 << R"({"message":"Transaction introuvable"})"_ba
            << failure(u"Transaction introuvable"_s);
        QTest::newRow("pay 422 gives message")
            << u"creatPayTransaction"_s << 422 << R"({"message":"Déjà payée"})"_ba
            << failure(u"Déjà payée"_s);
        QTest::newRow("pay 400 not read")
            << u"creatPayTransaction"_s << 400 << R"({"message":"x"})"_ba << failure(generic);
        QTest::newRow("pay 401") << u"creatPayTransaction"_s << 401 << "{}"_ba
                                 << failure(unauthorized);

        QTest::newRow("unpaid 200")
            << u"getTransactionsUnpaid"_s << 200 << twoTransactions << twoTransactionsOutcome;
        // The list calls require a "transactions" array; a missing key, an object, or null all
        // make the answer unreadable.
        QTest::newRow("unpaid 200 without transactions")
            << u"getTransactionsUnpaid"_s << 200 << R"({"data":[]})"_ba << failure(connection);
        QTest::newRow("unpaid 200 transactions an object")
            << u"getTransactionsUnpaid"_s << 200 << R"({"transactions":{"id":1}})"_ba
            << failure(connection);
        QTest::newRow("unpaid 401")
            << u"getTransactionsUnpaid"_s << 401 << "{}"_ba << failure(unauthorized);
        QTest::newRow("unpaid 500")
            << u"getTransactionsUnpaid"_s << 500 << "{}"_ba << failure(generic);

        QTest::newRow("canceled 200")
            << u"getCanceledTransactions"_s << 200 << twoTransactions << twoTransactionsOutcome;
        QTest::newRow("canceled 200 transactions null")
            << u"getCanceledTransactions"_s << 200 << R"({"transactions":null})"_ba
            << failure(connection);
        QTest::newRow("canceled 401")
            << u"getCanceledTransactions"_s << 401 << "{}"_ba << failure(unauthorized);

        // Cancel carries no data, so its success shows "-" with the server's message.
        QTest::newRow("cancel 200")
            << u"cancelTransaction"_s << 200 << R"({"message":"Transaction annulée"})"_ba
            << success(u"-"_s, u"Transaction annulée"_s);
        QTest::newRow("cancel 404 not read")
            << u"cancelTransaction"_s << 404 << R"({"message":"x"})"_ba << failure(generic);
        QTest::newRow("cancel 422 not read")
            << u"cancelTransaction"_s << 422 << errors << failure(generic);
        QTest::newRow("cancel 401")
            << u"cancelTransaction"_s << 401 << "{}"_ba << failure(unauthorized);
    }
    void statuses() { verifyStatus(*m_fixture, calls); }

    // The expected queries list their keys in alphabetical order. per_page is always 60, type is
    // left out for all, and each date is left out when not given.
    void pageQuery_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QDateTime>("from"); // invalid: not given
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("query");

        QTest::newRow("all, no dates")
            << 1 << QDateTime() << QDateTime() << int(TransactionTypeFilter::all)
            << u"page=1&per_page=60"_s;
        QTest::newRow("one day, sales")
            << 1 << dayAt(2025, 3, 5) << dayAt(2025, 3, 5) << int(TransactionTypeFilter::sale)
            << u"date_from=2025-03-05&date_to=2025-03-05&page=1&per_page=60&type=sale"_s;
        QTest::newRow("range, purchases, page 3")
            << 3 << dayAt(2025, 2, 1) << QDateTime(QDate(2025, 2, 28), QTime(23, 59))
            << int(TransactionTypeFilter::purchase)
            << u"date_from=2025-02-01&date_to=2025-02-28&page=3&per_page=60&type=purchase"_s;
        QTest::newRow("first day only")
            << 2 << dayAt(2024, 12, 31) << QDateTime() << int(TransactionTypeFilter::all)
            << u"date_from=2024-12-31&page=2&per_page=60"_s;
    }
    // The server answers 500, so only the outgoing request is checked; pageOutcome's text is
    // ignored.
    void pageQuery()
    {
        QFETCH(int, page);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(int, type);
        QFETCH(QString, query);
        m_fixture->server.answer("GET", u"/api/transactions/7"_s, { 500, "{}" });

        // An invalid QDateTime in the table stands for "not given" and is passed as nullopt.
        pageOutcome(m_fixture->context(), page, from.isValid() ? std::optional(from) : std::nullopt,
            to.isValid() ? std::optional(to) : std::nullopt, TransactionTypeFilter(type));

        // Exactly one request is sent per fetch.
        QCOMPARE(m_fixture->server.requests().size(), 1);
        const RecordedRequest request = m_fixture->server.lastRequest();
        QCOMPARE(request.method, u"GET"_s);
        QCOMPARE(request.path, u"/api/transactions/7"_s);
        QCOMPARE(queryText(request), query);
        QByteArray why;
        QVERIFY2(headersMatch(request, HeaderSet::reading, why), why.constData());
    }

    // The rows cover the page answer's shape: transactions.data with current_page and last_page
    // required, and summary optional.
    void pageAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("outcome");

        const QByteArray summary
            = R"("summary":{"total_sales":1500.5,"total_purchases":0,"total_profit":-20,"total_count":2})";
        QTest::newRow("200 page with summary")
            << 200
            << R"({"transactions":{"data":[{"id":5},{"id":6}],"current_page":1,"last_page":3},)"_ba
                + summary + "}"
            << u"page 1/3: 5,6; summary 1500.5 0 -20 2"_s;
        QTest::newRow("200 page without summary")
            << 200 << R"({"transactions":{"data":[{"id":7}],"current_page":2,"last_page":3}})"_ba
            << u"page 2/3: 7; summary -"_s;
        QTest::newRow("200 empty page")
            << 200 << R"({"transactions":{"data":[],"current_page":1,"last_page":1}})"_ba
            << u"page 1/1: ; summary -"_s;
        // A missing or wrong-typed part anywhere, including a single bad id or summary field,
        // throws JsonReadError instead of returning a partial page.
        QTest::newRow("200 without transactions")
            << 200 << ("{"_ba + summary + "}") << u"unreadable"_s;
        QTest::newRow("200 without data")
            << 200 << R"({"transactions":{"current_page":1,"last_page":1}})"_ba << u"unreadable"_s;
        QTest::newRow("200 page number as text")
            << 200 << R"({"transactions":{"data":[],"current_page":"1","last_page":1}})"_ba
            << u"unreadable"_s;
        QTest::newRow("200 without last page")
            << 200 << R"({"transactions":{"data":[],"current_page":1}})"_ba << u"unreadable"_s;
        QTest::newRow("200 a transaction of the wrong form")
            << 200
            << R"({"transactions":{"data":[{"id":5},{"id":"6"}],"current_page":1,"last_page":1}})"_ba
            << u"unreadable"_s;
        QTest::newRow("200 summary of the wrong form")
            << 200
            << R"({"transactions":{"data":[],"current_page":1,"last_page":1},"summary":{"total_sales":"x"}})"_ba
            << u"unreadable"_s;
        QTest::newRow("200 not json") << 200 << "<html>"_ba << u"unreadable"_s;
        // Every status other than 200 raises ServiceError; 401 carries the unauthorized text and
        // every other status the generic text, since no body is read.
        QTest::newRow("401 raises the authorisation text")
            << 401 << R"({"message":"Unauthenticated."})"_ba
            << u"raised: "_s + ServiceTexts::unauthorized();
        QTest::newRow("201 raises the generic text")
            << 201 << R"({"transactions":{"data":[],"current_page":1,"last_page":1}})"_ba
            << u"raised: "_s + ServiceTexts::generic();
        QTest::newRow("422 raises the generic text")
            << 422 << R"({"errors":{"page":["x"]}})"_ba << u"raised: "_s + ServiceTexts::generic();
        QTest::newRow("500 raises the generic text")
            << 500 << "<html>"_ba << u"raised: "_s + ServiceTexts::generic();
    }
    // Fetches page 1 with no dates and no type filter, and compares the one-line outcome.
    void pageAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, outcome);
        m_fixture->server.answer("GET", u"/api/transactions/7"_s, { status, answer });

        QCOMPARE(pageOutcome(m_fixture->context(), 1, std::nullopt, std::nullopt,
                     TransactionTypeFilter::all),
            outcome);
    }

    // A refused connection reaches the caller as ConnectionFailure, not as a ServiceError text.
    void pageConnectionFailurePassesThrough()
    {
        m_fixture->app.setBaseUrl(u"http://127.0.0.1:%1"_s.arg(FakeServer::closedPort()));
        QCOMPARE(pageOutcome(m_fixture->context(), 1, std::nullopt, std::nullopt,
                     TransactionTypeFilter::all),
            u"connection failure"_s);
    }
};

QTEST_GUILESS_MAIN(TransactionServiceTest)
#include "tst_transaction_service.moc"
