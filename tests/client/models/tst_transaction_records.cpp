// The transaction records: amounts kept in the server's text form, the discount that defaults to
// "0.0", the derived amounts every screen shows, the strict types that refuse a whole page, the
// summary and the map forms written back.

#include "core/json_read.h"
#include "models/transaction.h"
#include "models/transaction_summary.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Json = nlohmann::json;

namespace
{

// Parses the text with nlohmann::json and passes the parsed value to Transaction::fromJson. A
// malformed text would throw the library's parse error rather than a JsonReadError, so every row
// in this file must be valid JSON.
Transaction transactionFrom(const char *json)
{
    return Transaction::fromJson(Json::parse(json));
}

} // namespace

// Each slot ending in _data fills a table of named rows, and QtTest runs the slot of the same name
// once per row, reading the columns back with QFETCH.
class TestTransactionRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amounts_data();
    void amounts();
    void strictTypes_data();
    void strictTypes();
    void nestedRecords_data();
    void nestedRecords();
    void derivedAmounts_data();
    void derivedAmounts();
    void lineAmounts_data();
    void lineAmounts();
    void summary_data();
    void summary();
    void mapForms();
};

// The net column is total minus discount, both read as doubles from whatever form they arrived in.
// For example, the first row gives 125.00 − 25.00 = 100. The texts themselves are kept exactly as
// sent, with no reformatting.
void TestTransactionRecords::amounts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("totalAmount");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<double>("net");
    QTest::newRow("texts kept as sent")
        << QByteArray(R"({"total_amount": "125.00", "discount": "25.00"})") << u"125.00"_s
        << u"25.00"_s << 100.0;
    // Whole numbers are kept as plain digits, so 125 becomes "125" and not "125.0".
    QTest::newRow("integers as digits")
        << QByteArray(R"({"total_amount": 125, "discount": 5})") << u"125"_s << u"5"_s << 120.0;
    // Fractional numbers keep their short form: 125.5 − 0.5 gives a net of 125.
    QTest::newRow("numbers with a fraction")
        << QByteArray(R"({"total_amount": 125.5, "discount": 0.5})") << u"125.5"_s << u"0.5"_s
        << 125.0;
    // When the discount is missing or null it becomes the text "0.0", so the net equals the total.
    QTest::newRow("discount absent")
        << QByteArray(R"({"total_amount": "9000.00"})") << u"9000.00"_s << u"0.0"_s << 9000.0;
    QTest::newRow("discount null") << QByteArray(R"({"total_amount": 9000, "discount": null})")
                                   << u"9000"_s << u"0.0"_s << 9000.0;
    // A missing total is stored as the text "null", which counts as 0 in the arithmetic: 0 − 100 =
    // −100.
    QTest::newRow("total absent reads as 0")
        << QByteArray(R"({"discount": "100"})") << u"null"_s << u"100"_s << -100.0;
}

// Checks the stored texts and the derived net together. QCOMPARE compares doubles fuzzily, so
// values such as 125.0 match despite rounding in the subtraction.
void TestTransactionRecords::amounts()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, totalAmount);
    QFETCH(QString, discount);
    QFETCH(double, net);
    const Transaction transaction = transactionFrom(json.constData());
    QCOMPARE(transaction.totalAmount, totalAmount);
    QCOMPARE(transaction.discount, discount);
    QCOMPARE(transaction.netAmount(), net);
}

// Each refused row gives one field the wrong JSON type. A single bad field, even one nested in a
// line, payment or customer, must make fromJson throw for the whole record instead of skipping
// that field. Null is accepted everywhere, as the first row shows. Quantity runs the other way:
// text is read and a number is refused. Integer fields refuse 1.0 even though it is whole.
void TestTransactionRecords::strictTypes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    // The table keeps each row's name, JSON and verdict side by side; the loop below turns every
    // entry into a QtTest row.
    const struct {
        const char *name;
        const char *json;
        bool readable;
    } rows[] = {
        { "nothing but nulls",
            R"({"id": null, "type": null, "customer": null, "transaction_details": null, "payments": null})",
            true },
        { "quantity as text", R"({"transaction_details": [{"quantity": "2"}]})", true },
        { "quantity as number", R"({"transaction_details": [{"quantity": 2}]})", false },
        { "id as text", R"({"id": "5"})", false },
        { "user id as float", R"({"user_id": 1.0})", false },
        { "shop id as text", R"({"shop_id": "3"})", false },
        { "type as number", R"({"type": 1})", false },
        { "status as bool", R"({"payment_status": false})", false },
        { "created_at as number", R"({"created_at": 1700000000})", false },
        { "total as object", R"({"total_amount": {}})", false },
        { "lines not a list", R"({"transaction_details": {}})", false },
        { "line that is a number", R"({"transaction_details": [1]})", false },
        { "line transaction id as text", R"({"transaction_details": [{"transaction_id": "9"}]})",
            false },
        { "line product not an object", R"({"transaction_details": [{"product": "Riz"}]})", false },
        { "line product with stock as text",
            R"({"transaction_details": [{"product": {"stock_quantity": "4"}}]})", false },
        { "payments not a list", R"({"payments": "none"})", false },
        { "payment date as number", R"({"payments": [{"payment_date": 20240101}]})", false },
        { "payment method as object", R"({"payments": [{"payment_method": {}}]})", false },
        { "customer not an object", R"({"customer": "Awa"})", false },
        { "customer shop id as text", R"({"customer": {"shop_id": "3"}})", false },
        { "customer city as number", R"({"customer": {"city": 1}})", false },
        { "customer address as list", R"({"customer": {"address": []}})", false },
        { "customer telephone as number", R"({"customer": {"telephone": 771234567}})", false },
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QByteArray(row.json) << row.readable;
}

// read starts true and only a JsonReadError clears it. Any other exception escapes the slot and
// QtTest reports that row as failed.
void TestTransactionRecords::strictTypes()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    bool read = true;
    try {
        transactionFrom(json.constData());
    } catch (const JsonReadError &) {
        read = false;
    }
    QCOMPARE(read, readable);
}

// Absent, null and empty lists all give empty vectors and no customer. A customer with null
// telephone and address is still read.
void TestTransactionRecords::nestedRecords_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("paymentCount");
    QTest::addColumn<bool>("hasCustomer");
    QTest::newRow("lists absent") << QByteArray("{}") << 0 << 0 << false;
    QTest::newRow("lists null") << QByteArray(
        R"({"transaction_details": null, "payments": null, "customer": null})")
                                << 0 << 0 << false;
    QTest::newRow("lists empty") << QByteArray(R"({"transaction_details": [], "payments": []})")
                                 << 0 << 0 << false;
    QTest::newRow("lines, payments and customer")
        << QByteArray(R"({"transaction_details": [{"id": 1}, {"id": 2}], "payments": [{"id": 5}],
            "customer": {"id": 8, "shop_id": 3, "name": "Awa", "telephone": null,
            "city": "Thiès", "address": null}})")
        << 2 << 1 << true;
}

// The line, payment and customer counts are compared for every row. The field checks below only
// make sense for the one row that carries data.
void TestTransactionRecords::nestedRecords()
{
    QFETCH(QByteArray, json);
    QFETCH(int, lineCount);
    QFETCH(int, paymentCount);
    QFETCH(bool, hasCustomer);
    const Transaction transaction = transactionFrom(json.constData());
    QCOMPARE(transaction.details.size(), lineCount);
    QCOMPARE(transaction.payments.size(), paymentCount);
    QCOMPARE(transaction.customer.has_value(), hasCustomer);
    // Only the last row has two lines, and that row is also the only one with a customer, so
    // dereferencing customer here is guarded by the row choice.
    if (lineCount == 2) {
        QCOMPARE(transaction.details[0].id, 1); // the server's order
        QCOMPARE(transaction.details[1].id, 2);
        QCOMPARE(transaction.customer->id, 8);
        QCOMPARE(transaction.customer->name, u"Awa"_s);
        // A null telephone becomes an empty optional rather than an empty string.
        QVERIFY(!transaction.customer->telephone);
    }
}

// Net is total minus discount, and paymentsTotal sums every amount_paid whether it is text or
// number. How much counts as paid depends on payment_status. In the partial row, paid equals the
// sum, 2000 + 3000 = 5000, and remaining is 9000 − 5000 = 4000. In the other rows paid is 0 and
// remaining equals net, except the pending row, where paid is the payment sum.
void TestTransactionRecords::derivedAmounts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("paymentsTotal");
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("remaining");

    const char *partial = R"({"payment_status": "partial", "total_amount": "10000.00",
        "discount": "1000.00", "payments": [{"amount_paid": "2000.00"}, {"amount_paid": 3000}]})";
    QTest::newRow("partial") << QByteArray(partial) << 9000.0 << 5000.0 << 5000.0 << 4000.0;
    // Copies the partial record and changes only its status. The word appears once in the text, in
    // payment_status, so replace touches nothing else.
    QByteArray paid(partial);
    paid.replace("partial", "paid");
    QTest::newRow("paid counts no payment") << paid << 9000.0 << 5000.0 << 0.0 << 9000.0;
    // The total "abc" reads as 0. A null or missing amount_paid counts 0, and " 1500 " with spaces
    // reads as 1500, so remaining is 0 − 1500 = −1500.
    QTest::newRow("pending, unreadable amounts count 0")
        << QByteArray(R"({"payment_status": "pending", "total_amount": "abc",
            "payments": [{"amount_paid": null}, {"amount_paid": " 1500 "}, {}]})")
        << 0.0 << 1500.0 << 1500.0 << -1500.0;
    QTest::newRow("no status") << QByteArray(
        R"({"total_amount": 700, "payments": [{"amount_paid": 700}]})")
                               << 700.0 << 700.0 << 0.0 << 700.0;
}

void TestTransactionRecords::derivedAmounts()
{
    QFETCH(QByteArray, json);
    QFETCH(double, net);
    QFETCH(double, paymentsTotal);
    QFETCH(double, paid);
    QFETCH(double, remaining);
    const Transaction transaction = transactionFrom(json.constData());
    QCOMPARE(transaction.netAmount(), net);
    QCOMPARE(transaction.paymentsTotal(), paymentsTotal);
    QCOMPARE(transaction.paidAmount(), paid);
    QCOMPARE(transaction.remainingAmount(), remaining);
}

// The two byte-array columns hold raw JSON, so the same row format can feed text, number and null
// values. lineTotal is quantity times unit price with null read as 0, for example "2.5" × 300 =
// 750.
void TestTransactionRecords::lineAmounts_data()
{
    QTest::addColumn<QByteArray>("quantity"); // JSON of "quantity"
    QTest::addColumn<QByteArray>("unitPrice");
    QTest::addColumn<double>("quantityValue");
    QTest::addColumn<double>("lineTotal");
    QTest::newRow("whole quantity")
        << QByteArray("\"3\"") << QByteArray("\"500.00\"") << 3.0 << 1500.0;
    QTest::newRow("fractional quantity")
        << QByteArray("\"2.5\"") << QByteArray("300") << 2.5 << 750.0;
    QTest::newRow("null quantity") << QByteArray("null") << QByteArray("300") << 0.0 << 0.0;
    QTest::newRow("price null") << QByteArray("\"2\"") << QByteArray("null") << 2.0 << 0.0;
}

void TestTransactionRecords::lineAmounts()
{
    QFETCH(QByteArray, quantity);
    QFETCH(QByteArray, unitPrice);
    QFETCH(double, quantityValue);
    QFETCH(double, lineTotal);
    // Builds the JSON object directly from key and value pairs instead of parsing a whole record
    // text.
    const TransactionDetail line
        = TransactionDetail::fromJson({ { "quantity", Json::parse(quantity.toStdString()) },
            { "unit_price", Json::parse(unitPrice.toStdString()) } });
    QCOMPARE(line.quantityValue(), quantityValue);
    QCOMPARE(line.lineTotal(), lineTotal);
}

// The summary is stricter than the transaction amounts. Totals must be JSON numbers, so text is
// refused. total_count must be present, not null, and fit in 64 bits. A fractional count is cut
// toward zero, so 12.9 gives 12, while 1e300 is refused.
void TestTransactionRecords::summary_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<double>("profit");
    // The shared sums are wrapped in braces by each row, which appends its own total_count or none
    // at all.
    const QByteArray sums
        = R"("total_sales": 150000.5, "total_purchases": 90000, "total_profit": -250.25)";
    QTest::newRow("count as integer")
        << "{" + sums + R"(, "total_count": 12})" << true << qint64(12) << -250.25;
    QTest::newRow("count as 12.0")
        << "{" + sums + R"(, "total_count": 12.0})" << true << qint64(12) << -250.25;
    QTest::newRow("count truncated")
        << "{" + sums + R"(, "total_count": 12.9})" << true << qint64(12) << -250.25;
    QTest::newRow("count beyond 64 bits")
        << "{" + sums + R"(, "total_count": 1e300})" << false << qint64(0) << 0.0;
    QTest::newRow("count missing") << "{" + sums + "}" << false << qint64(0) << 0.0;
    QTest::newRow("count null") << "{" + sums + R"(, "total_count": null})" << false << qint64(0)
                                << 0.0;
    QTest::newRow("sales as text") << QByteArray(
        R"({"total_sales": "10", "total_purchases": 0, "total_profit": 0, "total_count": 0})")
                                   << false << qint64(0) << 0.0;
}

// A readable row must get through fromJson and reach QVERIFY(readable). An unreadable row must
// throw before that line, otherwise QVERIFY(readable) fails. The count and profit columns of
// unreadable rows are never compared.
void TestTransactionRecords::summary()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    QFETCH(qint64, count);
    QFETCH(double, profit);
    try {
        const TransactionSummary summary
            = TransactionSummary::fromJson(Json::parse(json.toStdString()));
        QVERIFY(readable);
        QCOMPARE(summary.totalSales, 150000.5);
        QCOMPARE(summary.totalPurchases, 90000.0);
        QCOMPARE(summary.totalProfit, profit);
        QCOMPARE(summary.totalCount, count);
    } catch (const JsonReadError &) {
        QVERIFY(!readable);
    }
}

// The written form uses different keys from the read one: details, sale_id and price. It leaves
// out discount, status, type, customer and payments. It writes every product key, with null where
// the value is missing and an empty images list. A product without a purchase price gets the text
// "null", and sale_price 500 is written as "500". The comparison is on the exact dumped text, so
// key order and spacing count as well.
void TestTransactionRecords::mapForms()
{
    const Transaction transaction = transactionFrom(R"({
        "id": 41, "user_id": 7, "shop_id": 3, "total_amount": "1500.00", "discount": "100.00",
        "created_at": "2024-05-02T10:15:00.000000Z", "payment_status": "paid", "type": "sale",
        "customer": {"id": 8, "name": "Awa"}, "payments": [{"id": 1, "amount_paid": "1400.00"}],
        "transaction_details": [
            {"id": 90, "transaction_id": 41, "quantity": "3", "unit_price": "500.00",
             "purchase_price": "400.00", "product": {"id": 12, "name": "Savon", "sale_price": 500}},
            {"id": 91, "transaction_id": 41, "quantity": null, "unit_price": 0}
        ]})");

    // The purchase price is kept on the line as read, even though the written line form has no key
    // for it.
    QCOMPARE(transaction.details[0].purchasePrice, u"400.00"_s);
    QCOMPARE(transaction.toJson().dump(),
        R"({"id":41,"user_id":7,"shop_id":3,"total_amount":"1500.00",)"
        R"("created_at":"2024-05-02T10:15:00.000000Z","details":[)"
        R"({"id":90,"sale_id":41,"quantity":"3","price":"500.00","product":{"id":12,)"
        R"("name":"Savon","description":null,"type":null,"price":"500","purchasePrice":"null",)"
        R"("stock":null,"shop_id":null,"slug":null,"category":null,"images":[]}},)"
        R"({"id":91,"sale_id":41,"quantity":null,"price":"0","product":null}]})");
}

QTEST_GUILESS_MAIN(TestTransactionRecords)
#include "tst_transaction_records.moc"
