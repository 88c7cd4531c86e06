// Bad input of every kind gets a 4xx with a French text, stores nothing, and the server keeps
// answering.

#include "api_fixture.h"

using namespace tamsel;
using namespace tamsel::testing;
using namespace Qt::StringLiterals;

// Each refusal is checked three ways: the status and message, the tables left empty, and the
// server still answering afterwards.
class TestServerBadInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedAndNothingStored_data();
    void refusedAndNothingStored();
    void oversizedBodyIsRefused();
};

// Each row gives method, path, content type, body and expected status. The rows cover unparsable
// or non-object JSON (400), wrong shapes or invalid values (422), and paths that match no route
// (404).
void TestServerBadInput::refusedAndNothingStored_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    const QString json = u"application/json"_s;
    const QString form = u"application/x-www-form-urlencoded"_s;
    QTest::newRow("truncated JSON")
        << u"POST"_s << u"/api/transactions"_s << json
        << QByteArray(R"({"transaction_type":"sale","details":[)") << 400;
    QTest::newRow("JSON string instead of object")
        << u"POST"_s << u"/api/transactions"_s << json << QByteArray(R"("sale")") << 400;
    QTest::newRow("details with a string line")
        << u"POST"_s << u"/api/transactions"_s << json
        << QByteArray(R"({"transaction_type":"sale","details":["x"]})") << 422;
    QTest::newRow("id as object") << u"POST"_s << u"/api/transactions/updateTransactions"_s << json
                                  << QByteArray(R"({"transaction_id":{"a":1},"details":[]})")
                                  << 422;
    QTest::newRow("invalid UTF-8 in a form")
        << u"POST"_s << u"/api/shops/categories"_s << form << QByteArray("name=%FF%FEab") << 422;
    QTest::newRow("name too long") << u"POST"_s << u"/api/shops/categories"_s << form
                                   << (QByteArray("name=") + QByteArray(150, 'a')) << 422;
    QTest::newRow("empty body") << u"POST"_s << u"/api/mobile-money/transactions"_s << json
                                << QByteArray() << 422;
    QTest::newRow("amount as list")
        << u"POST"_s << u"/api/transactions/payments"_s << json
        << QByteArray(R"({"transaction_id":1,"amount_paid":[5]})") << 422;
    QTest::newRow("unknown route") << u"GET"_s << u"/api/nowhere"_s << json << QByteArray() << 404;
    // 21 digits is more than a 64-bit integer can hold. The expected answer is 404.
    QTest::newRow("id beyond any number")
        << u"GET"_s << u"/api/products/123456789012345678901"_s << json << QByteArray() << 404;
    // DELETE on a path served only for POST is expected to give 404.
    QTest::newRow("wrong method") << u"DELETE"_s << u"/api/transactions"_s << json << QByteArray()
                                  << 404;
}

void TestServerBadInput::refusedAndNothingStored()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // The first product in a fresh database. stockOf(1) below relies on it getting id 1 and
    // keeping its 10 units.
    api.addProduct(shop.shopId, "Savon", 50000, 40000, 10);

    httplib::Client client = api.client();
    // Only Authorization is sent here, without the Accept header the fixture helpers add.
    const httplib::Headers headers { { "Authorization", "Bearer " + shop.managerToken } };
    const std::string target = path.toStdString();
    const std::string payload = body.toStdString();
    // Any method other than GET or DELETE goes out as POST, with the row's body and content type.
    httplib::Result result = method == u"GET"_s ? client.Get(target.c_str(), headers)
        : method == u"DELETE"_s
        ? client.Delete(target.c_str(), headers)
        : client.Post(target.c_str(), headers, payload, contentType.toUtf8().constData());
    QVERIFY(result);
    QCOMPARE(result->status, status);
    const nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
    // Every refusal, 404 included, must come back as a JSON object with a non-empty "message".
    QVERIFY2(answer.is_object(), result->body.c_str());
    const std::string message = answer.at("message").get<std::string>();
    QVERIFY(!message.empty());
    // This rules out a refusal caused by authentication rather than by the input.
    QVERIFY2(message != "Unauthenticated.", message.c_str());

    // These are the tables a successful request on these routes would write to; all must still be
    // empty.
    for (const char *table :
        { "transactions", "categories", "payments", "mm_transactions", "clients" })
        QCOMPARE(api.countRows(table), std::int64_t(0));
    QCOMPARE(api.stockOf(1), std::int64_t(10));
    QCOMPARE(api.get("/api/user", shop.managerToken).status, 200);
}

void TestServerBadInput::oversizedBodyIsRefused()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t id = api.addProduct(shop.shopId, "Savon", 50000, 40000, 10);
    const httplib::MultipartFormDataItems form { { "productId", std::to_string(id), "", "" },
        { "media[]", jpegBytes(41 * 1024 * 1024), "huge.jpg", "image/jpeg" } };
    const Reply reply = api.postMultipart("/api/products/addImages", shop.managerToken, form);
    QCOMPARE(reply.status, 413);
    QVERIFY(reply.json.at("message").get<std::string>().find("volumineux") != std::string::npos);
    QCOMPARE(api.countRows("product_images"), std::int64_t(0));
    QCOMPARE(api.get("/api/user", shop.managerToken).status, 200);
}

QTEST_GUILESS_MAIN(TestServerBadInput)
#include "tst_server_bad_input.moc"
