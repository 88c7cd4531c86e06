// Sales and purchases: recording, stock moves, payments, changes, cancellation, lists, summaries,
// shop isolation, and concurrent sales of one product.

#include "api_fixture.h"

#include <thread>

using namespace tamsel;
using namespace tamsel::testing;
using namespace Qt::StringLiterals;

namespace
{

// One detail line of a request. Its quantity and prices are doubles, serialised as JSON numbers.
struct Line {
    std::int64_t productId;
    double quantity;
    double unitPrice;
    double purchasePrice;
};

// Builds a transaction body whose total_amount is the sum of quantity × unitPrice over the lines.
// Amounts go out as text from std::to_string, and shop_id is a string. A client_id of 0 with a
// name makes the server create a customer, as newCustomerIsCreatedOnce checks.
nlohmann::json transactionBody(std::int64_t shopId, const std::string &type,
    const std::vector<Line> &lines, double paid, double discount, std::int64_t clientId = 0,
    const std::string &clientName = "", const std::string &phone = "")
{
    nlohmann::json details = nlohmann::json::array();
    double total = 0;
    for (const Line &l : lines) {
        details.push_back({ { "product_id", l.productId }, { "quantity", l.quantity },
            { "unit_price", l.unitPrice }, { "purchase_price", l.purchasePrice } });
        total += l.quantity * l.unitPrice;
    }
    return { { "shop_id", std::to_string(shopId) }, { "total_amount", std::to_string(total) },
        { "discount", std::to_string(discount) }, { "paid_amount", std::to_string(paid) },
        { "transaction_type", type }, { "details", details }, { "client_id", clientId },
        { "client_name", clientName }, { "client_telephone", phone } };
}

// Reads a string field. nlohmann's at and get throw if the key is missing or the value is not a
// string, so a wrong shape fails the test.
std::string text(const nlohmann::json &j, const char *key)
{
    return j.at(key).get<std::string>();
}

} // namespace

class TestServerTransactions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saleHasTheClientsShape();
    void paymentStatusFollowsAmounts_data();
    void paymentStatusFollowsAmounts();
    void purchaseRaisesStockAndSaleMayGoBelowZero();
    void newCustomerIsCreatedOnce();
    void creationRefusals_data();
    void creationRefusals();
    void changingASaleRedoesStockAndKeepsPayments();
    void changeRefusals();
    void installments_data();
    void installments();
    void payInFullAndCustomerChange();
    void cancellation();
    void pagedListFiltersAndSummary();
    void pagesOfSixty();
    void daySummaryCoversTheCurrentDay();
    void otherShopsAreRefused();
    void concurrentSalesKeepExactStock();
};

// The total is 2 × 500 = 1000.00 with a discount of 100. The 900 paid equals the net, so the sale
// is "paid", and stock falls from 10 to 8.
void TestServerTransactions::saleHasTheClientsShape()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t soap = api.addProduct(shop.shopId, "Savon", 50000, 40000, 10);
    const Reply reply = api.post("/api/transactions", shop.cashierToken,
        transactionBody(
            shop.shopId, "sale", { { soap, 2, 500, 400 } }, 900, 100, 0, "Awa Diop", "770001122"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(text(reply.json, "message"), std::string("Vente enregistrée avec succès."));
    const nlohmann::json &t = reply.json.at("transaction");
    QVERIFY(t.at("id").is_number_integer());
    QVERIFY(t.at("user_id").is_number_integer());
    QCOMPARE(t.at("shop_id").get<std::int64_t>(), shop.shopId);
    QCOMPARE(text(t, "type"), std::string("sale"));
    QCOMPARE(text(t, "total_amount"), std::string("1000.00"));
    QCOMPARE(text(t, "discount"), std::string("100.00"));
    QCOMPARE(text(t, "payment_status"), std::string("paid"));
    QVERIFY(QDateTime::fromString(QString::fromStdString(text(t, "created_at")), Qt::ISODate)
                .isValid());
    QCOMPARE(text(t.at("customer"), "name"), std::string("Awa Diop"));
    QCOMPARE(text(t.at("customer"), "telephone"), std::string("770001122"));
    const nlohmann::json &line = t.at("transaction_details").at(0);
    QVERIFY(line.at("quantity").is_string()); // the client refuses a number here
    QCOMPARE(text(line, "quantity"), std::string("2.00"));
    QCOMPARE(text(line, "unit_price"), std::string("500.00"));
    QCOMPARE(text(line, "purchase_price"), std::string("400.00"));
    QCOMPARE(text(line.at("product"), "name"), std::string("Savon"));
    QVERIFY(line.at("product").at("images").is_array());
    const nlohmann::json &payment = t.at("payments").at(0);
    QCOMPARE(text(payment, "amount_paid"), std::string("900.00"));
    QVERIFY(payment.at("payment_date").is_string());
    QVERIFY(payment.at("payment_method").is_string());
    QCOMPARE(api.stockOf(soap), std::int64_t(8));
}

// Each row sells 2 × 500 = 1000. Paying 800 after a 200 discount covers the net exactly. Paying
// 1500 is recorded as 1000.00, capped at the total with no discount. A 1000 discount makes the
// sale paid with nothing received.
void TestServerTransactions::paymentStatusFollowsAmounts_data()
{
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("recordedPaid");

    QTest::newRow("nothing paid") << 0.0 << 0.0 << u"pending"_s << u"0.00"_s;
    QTest::newRow("part paid") << 400.0 << 0.0 << u"partial"_s << u"400.00"_s;
    QTest::newRow("net paid after discount") << 800.0 << 200.0 << u"paid"_s << u"800.00"_s;
    QTest::newRow("more than net is capped") << 1500.0 << 0.0 << u"paid"_s << u"1000.00"_s;
    QTest::newRow("all discounted") << 0.0 << 1000.0 << u"paid"_s << u"0.00"_s;
}

void TestServerTransactions::paymentStatusFollowsAmounts()
{
    QFETCH(double, paid);
    QFETCH(double, discount);
    QFETCH(QString, status);
    QFETCH(QString, recordedPaid);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Savon", 50000, 40000, 10);
    const Reply reply = api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "sale", { { p, 2, 500, 400 } }, paid, discount));
    QCOMPARE(reply.status, 200);
    const nlohmann::json &t = reply.json.at("transaction");
    QCOMPARE(QString::fromStdString(text(t, "payment_status")), status);
    QCOMPARE(QString::fromStdString(text(t, "paid_amount")), recordedPaid);
    // A payment row is created only when a non-zero amount is recorded. A fully discounted sale is
    // therefore "paid" with an empty payments list.
    QCOMPARE(t.at("payments").size(), std::size_t(recordedPaid == u"0.00"_s ? 0 : 1));
}

void TestServerTransactions::purchaseRaisesStockAndSaleMayGoBelowZero()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // Rice starts with 1 in stock. Selling 3 is accepted and leaves −2 rather than being refused.
    const std::int64_t rice = api.addProduct(shop.shopId, "Riz", 100000, 80000, 1);
    const std::int64_t delivery = api.addProduct(shop.shopId, "Livraison", 50000, 0, 0, "service");

    QCOMPARE(api.post("/api/transactions", shop.cashierToken,
                    transactionBody(shop.shopId, "sale",
                        { { rice, 3, 1000, 800 }, { delivery, 1, 500, 0 } }, 3500, 0))
                 .status,
        200);
    QCOMPARE(api.stockOf(rice), std::int64_t(-2));
    QCOMPARE(api.stockOf(delivery), std::int64_t(0)); // a service has no stock

    // A purchase by the manager adds its quantity, −2 + 10 = 8, and a purchase without a named
    // client has a null customer.
    const Reply purchase = api.post("/api/transactions", shop.managerToken,
        transactionBody(shop.shopId, "purchase", { { rice, 10, 800, 800 } }, 0, 0));
    QCOMPARE(purchase.status, 200);
    QCOMPARE(text(purchase.json, "message"), std::string("Achat enregistré avec succès."));
    QVERIFY(purchase.json.at("transaction").at("customer").is_null());
    QCOMPARE(api.stockOf(rice), std::int64_t(8));
}

void TestServerTransactions::newCustomerIsCreatedOnce()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Savon", 50000, 40000, 10);
    // The second spelling differs only by case and spaces. It is matched to the first customer
    // instead of creating another, and the stored name keeps the first spelling.
    for (const char *name : { "Moussa Ba", " moussa ba " }) {
        QCOMPARE(api.post("/api/transactions", shop.cashierToken,
                        transactionBody(shop.shopId, "sale", { { p, 1, 500, 400 } }, 500, 0, 0,
                            name, "771234567"))
                     .status,
            200);
    }
    const Reply clients = api.get("/api/clients/" + std::to_string(shop.shopId), shop.cashierToken);
    QCOMPARE(clients.status, 200);
    QCOMPARE(clients.json.at("clients").size(), std::size_t(1));
    const nlohmann::json &c = clients.json.at("clients").at(0);
    QVERIFY(c.at("id").is_number_integer());
    QCOMPARE(c.at("shop_id").get<std::int64_t>(), shop.shopId);
    QCOMPARE(text(c, "name"), std::string("Moussa Ba"));

    // An existing customer chosen by id.
    const Reply chosen = api.post("/api/transactions", shop.cashierToken,
        transactionBody(
            shop.shopId, "sale", { { p, 1, 500, 400 } }, 500, 0, c.at("id").get<std::int64_t>()));
    QCOMPARE(chosen.status, 200);
    QVERIFY(chosen.json.at("transaction").at("customer").at("id") == c.at("id"));
    // Choosing a customer by id reuses that row and creates no new client.
    QCOMPARE(api.countRows("clients"), std::int64_t(1));
}

void TestServerTransactions::creationRefusals_data()
{
    // Each row is merge-patched into a valid two-unit sale. "malformed JSON" cannot be parsed, so
    // it is sent as raw text instead.
    QTest::addColumn<QByteArray>("patch"); // merged into a valid sale
    QTest::newRow("malformed JSON") << QByteArray("{");
    QTest::newRow("unknown type") << QByteArray(R"({"transaction_type":"gift"})");
    QTest::newRow("no lines") << QByteArray(R"({"details":[]})");
    QTest::newRow("lines not a list") << QByteArray(R"({"details":"savon"})");
    QTest::newRow("zero quantity")
        << QByteArray(R"({"details":[{"product_id":1,"quantity":0,"unit_price":5}]})");
    QTest::newRow("quantity as text word")
        << QByteArray(R"({"details":[{"product_id":1,"quantity":"deux","unit_price":5}]})");
    QTest::newRow("missing unit price")
        << QByteArray(R"({"details":[{"product_id":1,"quantity":1}]})");
    QTest::newRow("unknown product")
        << QByteArray(R"({"details":[{"product_id":999,"quantity":1,"unit_price":5}]})");
    QTest::newRow("discount above total") << QByteArray(R"({"discount":"5000"})");
    QTest::newRow("negative paid") << QByteArray(R"({"paid_amount":"-1"})");
    QTest::newRow("unknown customer") << QByteArray(R"({"client_id":999})");
    QTest::newRow("customer id as bool") << QByteArray(R"({"client_id":true})");
    QTest::newRow("other shop") << QByteArray(R"({"shop_id":"999"})");
}

void TestServerTransactions::creationRefusals()
{
    QFETCH(QByteArray, patch);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Savon", 50000, 40000, 10);
    // The rows use product_id 1 as a real article and 999 as an unknown one. This check confirms
    // that the first product added gets id 1.
    QCOMPARE(p, std::int64_t(1));
    nlohmann::json body = transactionBody(shop.shopId, "sale", { { p, 2, 500, 400 } }, 1000, 0);
    std::string payload;
    // Parsing without exceptions turns bad JSON into a discarded value instead of throwing, which
    // selects the raw-text branch.
    const nlohmann::json change = nlohmann::json::parse(patch.toStdString(), nullptr, false);
    if (change.is_discarded()) {
        payload = patch.toStdString();
    } else {
        body.merge_patch(change);
        payload = body.dump();
    }
    const Reply reply
        = api.postRaw("/api/transactions", shop.cashierToken, payload, "application/json");
    // Any 4xx status is accepted because the rows fail for different reasons. The body is printed
    // when the check fails.
    QVERIFY2(reply.status >= 400 && reply.status < 500, reply.body.c_str());
    QVERIFY(!text(reply.json, "message").empty());
    // A refusal leaves nothing behind: no transaction, no customer created from the body's name or
    // patch, and stock still at 10.
    QCOMPARE(api.countRows("transactions"), std::int64_t(0));
    QCOMPARE(api.countRows("clients"), std::int64_t(0));
    QCOMPARE(api.stockOf(p), std::int64_t(10));
    // The server keeps serving.
    QCOMPARE(api.get("/api/user", shop.cashierToken).status, 200);
}

void TestServerTransactions::changingASaleRedoesStockAndKeepsPayments()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t soap = api.addProduct(shop.shopId, "Savon", 50000, 40000, 10);
    const std::int64_t oil = api.addProduct(shop.shopId, "Huile", 150000, 120000, 10);
    const Reply sale = api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "sale", { { soap, 4, 500, 400 } }, 1000, 0));
    const std::int64_t id = sale.json.at("transaction").at("id").get<std::int64_t>();
    QCOMPARE(api.stockOf(soap), std::int64_t(6));

    // The replacement lines are 1 soap and 2 oil: 500 + 3000 = 3500, less a 500 discount, gives a
    // net of 3000. The 1000 already paid makes the sale "partial", and its single payment is kept.
    const Reply changed = api.post("/api/transactions/updateTransactions", shop.cashierToken,
        { { "transaction_id", std::to_string(id) }, { "discount", "500.0" },
            { "transaction_type", "sale" },
            { "details",
                { { { "product_id", soap }, { "quantity", 1 }, { "unit_price", 500.0 },
                      { "purchase_price", 400.0 } },
                    { { "product_id", oil }, { "quantity", 2 }, { "unit_price", 1500.0 },
                        { "purchase_price", 1200.0 } } } } });
    QCOMPARE(changed.status, 200);
    const nlohmann::json &t = changed.json.at("transaction");
    QCOMPARE(text(t, "total_amount"), std::string("3500.00"));
    QCOMPARE(text(t, "discount"), std::string("500.00"));
    QCOMPARE(t.at("transaction_details").size(), std::size_t(2));
    QCOMPARE(t.at("payments").size(), std::size_t(1));
    QCOMPARE(text(t, "payment_status"), std::string("partial"));
    // The old lines are undone before the new ones apply. Soap goes 6 + 4 − 1 = 9, and oil goes 10
    // − 2 = 8.
    QCOMPARE(api.stockOf(soap), std::int64_t(9));
    QCOMPARE(api.stockOf(oil), std::int64_t(8));
}

void TestServerTransactions::changeRefusals()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t soap = api.addProduct(shop.shopId, "Savon", 50000, 40000, 10);
    const Reply sale = api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "sale", { { soap, 4, 500, 400 } }, 1500, 0));
    const std::int64_t id = sale.json.at("transaction").at("id").get<std::int64_t>();
    // Sends a one-line soap change at 500 a unit, for the given quantity and target transaction
    // id.
    const auto change = [&](std::int64_t target, double quantity) {
        return api.post("/api/transactions/updateTransactions", shop.cashierToken,
            { { "transaction_id", std::to_string(target) }, { "discount", "0.0" },
                { "transaction_type", "sale" },
                { "details",
                    { { { "product_id", soap }, { "quantity", quantity }, { "unit_price", 500.0 },
                        { "purchase_price", 400.0 } } } } });
    };
    // An id that does not exist answers 404 with an "error" text.
    const Reply missing = change(9999, 1);
    QCOMPARE(missing.status, 404);
    QVERIFY(missing.json.at("error").is_string());
    // 1 500 already received: the sale cannot shrink to 500.
    const Reply belowPaid = change(id, 1);
    QCOMPARE(belowPaid.status, 422);
    // The refused change leaves the stock where the original sale put it.
    QCOMPARE(api.stockOf(soap), std::int64_t(6));
    QCOMPARE(api.put("/api/transactions/" + std::to_string(id) + "/cancel", shop.cashierToken,
                    nlohmann::json::object())
                 .status,
        200);
    // Cancelling returned the 4 units to stock, reaching 10. A later change to the cancelled sale
    // is refused and moves no stock.
    QCOMPARE(change(id, 5).status, 422);
    QCOMPARE(api.stockOf(soap), std::int64_t(10));
}

void TestServerTransactions::installments_data()
{
    // Each row gives the amount sent, the expected HTTP status and the sale's status afterwards.
    // "4000.0" equals what remains, "4000.01" is one hundredth over, and every refused amount
    // leaves the sale "partial".
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("paymentStatus");

    QTest::newRow("part") << u"2000"_s << 200 << u"partial"_s;
    QTest::newRow("the rest") << u"4000.0"_s << 200 << u"paid"_s;
    QTest::newRow("above the rest") << u"4000.01"_s << 422 << u"partial"_s;
    QTest::newRow("zero") << u"0"_s << 422 << u"partial"_s;
    QTest::newRow("negative") << u"-100"_s << 422 << u"partial"_s;
    QTest::newRow("not a number") << u"beaucoup"_s << 422 << u"partial"_s;
}

void TestServerTransactions::installments()
{
    QFETCH(QString, amount);
    QFETCH(int, status);
    QFETCH(QString, paymentStatus);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Tissu", 1000000, 800000, 10);
    // Net 9 000 with 5 000 already paid: 4 000 remain.
    const Reply sale = api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "sale", { { p, 1, 10000, 8000 } }, 5000, 1000));
    const std::int64_t id = sale.json.at("transaction").at("id").get<std::int64_t>();

    const Reply reply = api.postForm("/api/transactions/payments", shop.cashierToken,
        { { "transaction_id", std::to_string(id) }, { "amount_paid", amount.toStdString() },
            { "payment_method", "Espèce" } });
    QCOMPARE(reply.status, status);
    if (status == 200) {
        const nlohmann::json &payment = reply.json.at("payment");
        QVERIFY(payment.at("id").is_number_integer());
        // Amounts are compared as numbers, because "4000.0" is sent but the server formats its own
        // text.
        QCOMPARE(
            QString::fromStdString(text(payment, "amount_paid")).toDouble(), amount.toDouble());
        QVERIFY(reply.json.at("message").is_string());
    } else {
        QVERIFY(reply.json.at("errors").is_string()); // the client reads a text here
    }
    // The shop has a single sale, so the list's first entry is the one being paid.
    const Reply list
        = api.get("/api/transactions/" + std::to_string(shop.shopId), shop.cashierToken);
    QCOMPARE(QString::fromStdString(
                 text(list.json.at("transactions").at("data").at(0), "payment_status")),
        paymentStatus);
}

void TestServerTransactions::payInFullAndCustomerChange()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Tissu", 1000000, 800000, 10);
    // Net 10000 with 2500 paid. The /pay call should record the remaining 7500 as a second
    // payment.
    const Reply sale = api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "sale", { { p, 1, 10000, 8000 } }, 2500, 0, 0, "Fatou", ""));
    const std::int64_t id = sale.json.at("transaction").at("id").get<std::int64_t>();
    const std::string pay = "/api/transactions/" + std::to_string(id) + "/pay";

    const Reply paid = api.post(pay, shop.cashierToken, { { "payment_method", "Espèce" } });
    QCOMPARE(paid.status, 200);
    QCOMPARE(text(paid.json.at("transaction"), "payment_status"), std::string("paid"));
    QCOMPARE(paid.json.at("transaction").at("payments").size(), std::size_t(2));
    QCOMPARE(text(paid.json.at("transaction").at("payments").at(1), "amount_paid"),
        std::string("7500.00"));
    // Once nothing remains to pay, a second /pay call is refused with 422.
    const Reply twice = api.post(pay, shop.cashierToken, { { "payment_method", "Espèce" } });
    QCOMPARE(twice.status, 422);
    QVERIFY(twice.json.at("message").is_string());
    QCOMPARE(
        api.post("/api/transactions/9999/pay", shop.cashierToken, nlohmann::json::object()).status,
        404);

    // A second customer, then the sale moved to them.
    api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "sale", { { p, 1, 10000, 8000 } }, 0, 0, 0, "Ibou", ""));
    const Reply clients = api.get("/api/clients/" + std::to_string(shop.shopId), shop.cashierToken);
    // Fatou was created first and Ibou second, so Ibou is the second client in the list.
    const std::int64_t ibou = clients.json.at("clients").at(1).at("id").get<std::int64_t>();
    const Reply moved = api.post("/api/transactions/updateTransactionCustomer", shop.cashierToken,
        { { "shop_id", std::to_string(shop.shopId) }, { "transaction_id", std::to_string(id) },
            { "customer_id", std::to_string(ibou) } });
    QCOMPARE(moved.status, 200);
    QCOMPARE(text(moved.json.at("transaction").at("customer"), "name"), std::string("Ibou"));
    // An unknown customer id is refused with 404 and an error text, leaving the sale with Ibou.
    const Reply unknown = api.post("/api/transactions/updateTransactionCustomer", shop.cashierToken,
        { { "shop_id", std::to_string(shop.shopId) }, { "transaction_id", std::to_string(id) },
            { "customer_id", "9999" } });
    QCOMPARE(unknown.status, 404);
    QVERIFY(unknown.json.at("error").is_string());
}

void TestServerTransactions::cancellation()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Savon", 50000, 40000, 10);
    // This one-unit sale stays unpaid and uncancelled, so it is the only entry expected in the
    // unpaid list.
    const Reply kept = api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "sale", { { p, 1, 500, 400 } }, 0, 0));
    const Reply sale = api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "sale", { { p, 3, 500, 400 } }, 0, 0));
    const std::int64_t id = sale.json.at("transaction").at("id").get<std::int64_t>();
    const std::string cancel = "/api/transactions/" + std::to_string(id) + "/cancel";
    // Stock is 10 − 1 − 3 = 6 before the cancellation.
    QCOMPARE(api.stockOf(p), std::int64_t(6));

    const Reply done = api.put(cancel, shop.cashierToken, nlohmann::json::object());
    QCOMPARE(done.status, 200);
    QVERIFY(done.json.at("message").is_string());
    // Cancelling returns the 3 units (6 + 3 = 9). A second cancel is refused and returns nothing
    // more.
    QCOMPARE(api.stockOf(p), std::int64_t(9));
    QCOMPARE(api.put(cancel, shop.cashierToken, nlohmann::json::object()).status, 422);
    QCOMPARE(api.stockOf(p), std::int64_t(9));

    const std::string base = "/api/transactions/" + std::to_string(shop.shopId);
    // The default list and its summary leave out cancelled sales, so only the 500 sale is counted.
    const Reply list = api.get(base, shop.cashierToken);
    QCOMPARE(list.json.at("transactions").at("data").size(), std::size_t(1));
    QCOMPARE(list.json.at("summary").at("total_count").get<int>(), 1);
    QCOMPARE(list.json.at("summary").at("total_sales").get<double>(), 500.0);
    const Reply unpaid = api.get(base + "/unpaid", shop.cashierToken);
    QCOMPARE(unpaid.json.at("transactions").size(), std::size_t(1));
    QVERIFY(unpaid.json.at("transactions").at(0).at("id") == kept.json.at("transaction").at("id"));
    const Reply canceled = api.get(base + "/canceled", shop.cashierToken);
    QCOMPARE(canceled.json.at("transactions").size(), std::size_t(1));
    QCOMPARE(canceled.json.at("transactions").at(0).at("id").get<std::int64_t>(), id);
    // The day summary also counts only the sale that was not cancelled.
    QCOMPARE(api.get(base + "/summary", shop.cashierToken).json.at("today_count").get<int>(), 1);
    // A payment on a cancelled sale is refused.
    QCOMPARE(api.postForm("/api/transactions/payments", shop.cashierToken,
                    { { "transaction_id", std::to_string(id) }, { "amount_paid", "100" } })
                 .status,
        422);
}

void TestServerTransactions::pagedListFiltersAndSummary()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Savon", 50000, 40000, 100);
    // Sets the fixture clock before posting, so each transaction is recorded at the given moment.
    // All lines sell at 500 with a purchase price of 400.
    const auto record = [&](const QDateTime &when, const std::string &type, double quantity,
                            double discount) {
        api.clock().set(when);
        QCOMPARE(
            api.post("/api/transactions", shop.managerToken,
                   transactionBody(shop.shopId, type, { { p, quantity, 500, 400 } }, 0, discount))
                .status,
            200);
    };
    record(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), "sale", 2, 0); // outside
    record(QDateTime(QDate(2026, 3, 2), QTime(0, 0)), "sale", 4, 100); // first day, 00:00
    record(QDateTime(QDate(2026, 3, 3), QTime(23, 59, 59)), "sale", 2, 0); // last day, evening
    record(QDateTime(QDate(2026, 3, 3), QTime(12, 0)), "purchase", 10, 0);
    record(QDateTime(QDate(2026, 3, 4), QTime(0, 0)), "sale", 1, 0); // outside

    // date_from and date_to are ISO dates that include whole days. Midnight on 2 March and
    // 23:59:59 on 3 March fall inside, while 1 March and midnight on 4 March fall outside.
    const std::string base = "/api/transactions/" + std::to_string(shop.shopId)
        + "?page=1&per_page=60&date_from=2026-03-02&date_to=2026-03-03";
    const Reply all = api.get(base, shop.managerToken);
    QCOMPARE(all.status, 200);
    const nlohmann::json &page = all.json.at("transactions");
    QCOMPARE(page.at("data").size(), std::size_t(3));
    QCOMPARE(page.at("current_page").get<int>(), 1);
    QCOMPARE(page.at("last_page").get<int>(), 1);
    // Newest first.
    QCOMPARE(text(page.at("data").at(0), "type"), std::string("sale"));
    QCOMPARE(text(page.at("data").at(1), "type"), std::string("purchase"));
    const nlohmann::json &summary = all.json.at("summary");
    QCOMPARE(summary.at("total_sales").get<double>(), 2900.0); // 1900 + 1000
    // The purchase total uses its unit price: 10 × 500 = 5000.
    QCOMPARE(summary.at("total_purchases").get<double>(), 5000.0);
    QCOMPARE(summary.at("total_profit").get<double>(), 500.0); // 6 × 100 − 100
    QCOMPARE(summary.at("total_count").get<int>(), 3);

    // The type filter narrows the summary as well as the rows, so purchases sum to zero.
    const Reply sales = api.get(base + "&type=sale", shop.managerToken);
    QCOMPARE(sales.json.at("transactions").at("data").size(), std::size_t(2));
    QCOMPARE(sales.json.at("summary").at("total_purchases").get<double>(), 0.0);

    // With no parameters, all five transactions are counted.
    const Reply everything
        = api.get("/api/transactions/" + std::to_string(shop.shopId), shop.managerToken);
    QCOMPARE(everything.json.at("summary").at("total_count").get<int>(), 5);

    // Each bad parameter is appended after "?x=1" so it joins with "&". A day/month/year date, an
    // unknown type, page 0 and a non-numeric per_page each give 422.
    for (const char *bad : { "&date_from=02/03/2026", "&type=gift", "&page=0", "&per_page=abc" }) {
        const Reply refused = api.get(
            "/api/transactions/" + std::to_string(shop.shopId) + "?x=1" + bad, shop.managerToken);
        QCOMPARE(refused.status, 422);
    }
}

void TestServerTransactions::pagesOfSixty()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Bonbon", 2500, 1000, 1000);
    // 61 sales, one more than a page, each a minute later than the one before.
    for (int i = 0; i < 61; ++i) {
        api.clock().advanceSeconds(60);
        api.post("/api/transactions", shop.cashierToken,
            transactionBody(shop.shopId, "sale", { { p, 1, 25, 10 } }, 25, 0));
    }
    const std::string base = "/api/transactions/" + std::to_string(shop.shopId) + "?per_page=60";
    const Reply first = api.get(base + "&page=1", shop.cashierToken);
    QCOMPARE(first.json.at("transactions").at("data").size(), std::size_t(60));
    QCOMPARE(first.json.at("transactions").at("last_page").get<int>(), 2);
    const Reply second = api.get(base + "&page=2", shop.cashierToken);
    QCOMPARE(second.json.at("transactions").at("data").size(), std::size_t(1));
    QCOMPARE(second.json.at("transactions").at("current_page").get<int>(), 2);
    // The summary covers every matching sale, not just the current page, so it reports 61 even on
    // page 2.
    QCOMPARE(second.json.at("summary").at("total_count").get<int>(), 61);
    QCOMPARE(api.stockOf(p), std::int64_t(1000 - 61));
}

void TestServerTransactions::daySummaryCoversTheCurrentDay()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Savon", 50000, 40000, 100);
    // This sale at 23:00 on the 14th is outside "today" once the clock moves to the 15th.
    api.clock().set(QDateTime(QDate(2026, 3, 14), QTime(23, 0)));
    api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "sale", { { p, 9, 500, 400 } }, 0, 0));
    api.clock().set(QDateTime(QDate(2026, 3, 15), QTime(8, 0)));
    api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "sale", { { p, 3, 500, 400 } }, 0, 250));
    api.post("/api/transactions", shop.cashierToken,
        transactionBody(shop.shopId, "purchase", { { p, 2, 400, 400 } }, 0, 0));

    const Reply reply = api.get(
        "/api/transactions/" + std::to_string(shop.shopId) + "/summary", shop.cashierToken);
    QCOMPARE(reply.status, 200);
    // The sale counts net of discount, 3 × 500 − 250 = 1250. The purchase is 2 × 400 = 800, and
    // the count covers only today's sale and purchase.
    QCOMPARE(reply.json.at("today_sales").get<double>(), 1250.0);
    QCOMPARE(reply.json.at("today_purchases").get<double>(), 800.0);
    QCOMPARE(reply.json.at("today_count").get<int>(), 2);
}

void TestServerTransactions::otherShopsAreRefused()
{
    ApiFixture api;
    const ShopAccounts mine = api.addShop("a");
    const ShopAccounts other = api.addShop("b");
    const std::int64_t theirProduct = api.addProduct(other.shopId, "Sucre", 70000, 60000, 5);
    const Reply theirs = api.post("/api/transactions", other.cashierToken,
        transactionBody(
            other.shopId, "sale", { { theirProduct, 1, 700, 600 } }, 0, 0, 0, "Client B", ""));
    const std::string theirId = std::to_string(theirs.json.at("transaction").at("id").get<int>());
    const std::string otherShop = std::to_string(other.shopId);

    // Every read of another shop's lists, summary or clients answers 403 to this manager.
    for (const std::string &path :
        { "/api/transactions/" + otherShop, "/api/transactions/" + otherShop + "/unpaid",
            "/api/transactions/" + otherShop + "/canceled",
            "/api/transactions/" + otherShop + "/summary", "/api/clients/" + otherShop })
        QCOMPARE(api.get(path, mine.managerToken).status, 403);

    // Selling their product from my shop, paying or cancelling their sale: refused.
    QCOMPARE(api.post("/api/transactions", mine.managerToken,
                    transactionBody(mine.shopId, "sale", { { theirProduct, 1, 700, 600 } }, 0, 0))
                 .status,
        422);
    // Acting on the other shop's transaction id answers 404, as if the transaction did not exist.
    QCOMPARE(api.post("/api/transactions/" + theirId + "/pay", mine.managerToken,
                    nlohmann::json::object())
                 .status,
        404);
    QCOMPARE(api.postForm("/api/transactions/payments", mine.managerToken,
                    { { "transaction_id", theirId }, { "amount_paid", "100" } })
                 .status,
        404);
    QCOMPARE(api.put("/api/transactions/" + theirId + "/cancel", mine.managerToken,
                    nlohmann::json::object())
                 .status,
        404);
    QCOMPARE(api.post("/api/transactions/updateTransactions", mine.managerToken,
                    { { "transaction_id", theirId },
                        { "details",
                            { { { "product_id", theirProduct }, { "quantity", 5 },
                                { "unit_price", 1.0 } } } } })
                 .status,
        404);
    // Nothing was changed in the other shop: their sale is still pending and stock is 5 − 1 = 4.
    const Reply theirList
        = api.get("/api/transactions/" + otherShop + "/unpaid", other.managerToken);
    QCOMPARE(
        text(theirList.json.at("transactions").at(0), "payment_status"), std::string("pending"));
    QCOMPARE(api.stockOf(theirProduct), std::int64_t(4));
}

void TestServerTransactions::concurrentSalesKeepExactStock()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Pain", 20000, 15000, 100);
    constexpr int kSales = 30;
    // Each thread writes only its own slot in these pre-sized vectors, and they are read after all
    // threads join.
    std::vector<int> statuses(kSales, 0);
    std::vector<std::string> failures(kSales);
    std::vector<std::thread> sellers;
    for (int i = 0; i < kSales; ++i) {
        // i is captured by value, so each thread keeps its own index while the rest is shared by
        // reference.
        sellers.emplace_back([&, i] {
            const Reply reply = api.post("/api/transactions", shop.cashierToken,
                transactionBody(shop.shopId, "sale", { { p, 2, 200, 150 } }, 400, 0));
            statuses[static_cast<std::size_t>(i)] = reply.status;
            failures[static_cast<std::size_t>(i)] = reply.body;
        });
    }
    for (std::thread &seller : sellers)
        seller.join();
    // The checks run on the main thread after join. The reply body is printed for any sale that
    // failed.
    for (int i = 0; i < kSales; ++i)
        QVERIFY2(statuses[static_cast<std::size_t>(i)] == 200,
            failures[static_cast<std::size_t>(i)].c_str());
    // 100 − 2 × 30 = 40 in stock with 30 rows shows that no concurrent decrement was lost.
    QCOMPARE(api.stockOf(p), std::int64_t(100 - 2 * kSales));
    QCOMPARE(api.countRows("transactions"), std::int64_t(kSales));
}

QTEST_GUILESS_MAIN(TestServerTransactions)
#include "tst_server_transactions.moc"
