// The mobile-money counter: balances moved by each kind of operation, refusals, cancellation.

#include "api_fixture.h"

#include "db/mobile_money_store.h"

using namespace tamsel;
using namespace tamsel::testing;
using namespace Qt::StringLiterals;

namespace
{

// Tests the mobile-money API: listing providers, recording operations that move a provider's
// balance, refusing invalid ones, cancelling them and keeping shops apart. Each test builds a
// fresh ApiFixture with one or two shops. A provider is inserted straight into the database
// through a write transaction, and every step after that goes through HTTP calls using cashier or
// manager tokens. balanceOf reads the provider list back, so balances are always checked as the
// API reports them. Amounts are sent as text and returned with two decimals, while the database
// side works in cents.
std::int64_t addProvider(
    ApiFixture &api, std::int64_t shopId, const std::string &name, Cents balance)
{
    QSqlDatabase db = api.database().connection();
    WriteTransaction tx(db);
    // The balance is in cents, so 1000000 is shown by the API as "10000.00".
    const std::int64_t id
        = insertProvider(tx.db(), shopId, name, "C", balance, "2026-01-01 08:00:00");
    tx.commit();
    return id;
}

nlohmann::json operation(std::int64_t shopId, std::int64_t providerId, const std::string &type,
    const std::string &amount, double commission = 0.0)
{
    // The amount stays as text so the refusal tests can send values that cannot be parsed. The
    // phone number and reference are fixed and are compared back in the replies.
    return { { "shop_id", std::to_string(shopId) }, { "provider_id", std::to_string(providerId) },
        { "transaction_type", type }, { "phone_number", "770001122" }, { "amount", amount },
        { "transaction_code", "REF-1" }, { "commission", commission } };
}

std::string balanceOf(ApiFixture &api, const ShopAccounts &shop, std::int64_t providerId)
{
    const Reply list
        = api.get("/api/mobile-money/providers/" + std::to_string(shop.shopId), shop.cashierToken);
    for (const nlohmann::json &p : list.json.at("providers")) {
        if (p.at("id").get<std::int64_t>() == providerId)
            return p.at("current_balance").get<std::string>();
    }
    // An empty string means the provider was not in this shop's list, which never equals any
    // formatted balance.
    return {};
}

} // namespace

class TestServerMobileMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void providersHaveTheClientsShape();
    void operationsMoveTheBalance_data();
    void operationsMoveTheBalance();
    void refusals_data();
    void refusals();
    void cancellationReversesTheOperation();
    void otherShopsAreRefused();
};

void TestServerMobileMoney::providersHaveTheClientsShape()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    addProvider(api, shop.shopId, "Mobile Money Vert", 7500000);
    const Reply reply
        = api.get("/api/mobile-money/providers/" + std::to_string(shop.shopId), shop.cashierToken);
    QCOMPARE(reply.status, 200);
    const nlohmann::json &p = reply.json.at("providers").at(0);
    QVERIFY(p.at("id").is_number_integer());
    QCOMPARE(p.at("name").get<std::string>(), std::string("Mobile Money Vert"));
    QVERIFY(p.at("code").is_string());
    // 7500000 cents is returned as "75000.00"; right after creation, the initial and current
    // balances are equal.
    QCOMPARE(p.at("initial_balance").get<std::string>(), std::string("75000.00"));
    QCOMPARE(p.at("current_balance").get<std::string>(), std::string("75000.00"));
}

void TestServerMobileMoney::operationsMoveTheBalance_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("balanceAfter");

    // A deposit gives e-money out of the shop's float, so it lowers the balance: 10000 - 3000 =
    // 7000. Withdrawals and agent recharges raise it to 13000, and a discharge lowers it like a
    // deposit.
    QTest::newRow("deposit lowers") << u"deposit"_s << u"7000.00"_s;
    QTest::newRow("withdrawal raises") << u"withdrawal"_s << u"13000.00"_s;
    QTest::newRow("recharge raises") << u"agent_recharge"_s << u"13000.00"_s;
    QTest::newRow("discharge lowers") << u"agent_decharge"_s << u"7000.00"_s;
}

void TestServerMobileMoney::operationsMoveTheBalance()
{
    QFETCH(QString, type);
    QFETCH(QString, balanceAfter);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t provider = addProvider(api, shop.shopId, "Vert", 1000000);

    const Reply reply = api.post("/api/mobile-money/transactions", shop.cashierToken,
        operation(shop.shopId, provider, type.toStdString(), "3000.0", 150.0));
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.json.at("message").is_string());
    const nlohmann::json &t = reply.json.at("transaction");
    QVERIFY(t.at("id").is_number_integer());
    QCOMPARE(t.at("transaction_type").get<std::string>(), type.toStdString());
    QCOMPARE(t.at("amount").get<std::string>(), std::string("3000.00"));
    QCOMPARE(t.at("commission").get<std::string>(), std::string("150.00"));
    // The 150 commission is echoed back but does not change balance_after, which only moves by the
    // 3000 amount.
    QCOMPARE(QString::fromStdString(t.at("balance_after").get<std::string>()), balanceAfter);
    QCOMPARE(t.at("transaction_code").get<std::string>(), std::string("REF-1"));
    QCOMPARE(t.at("phone_number").get<std::string>(), std::string("770001122"));
    QVERIFY(t.at("created_at").is_string());
    QCOMPARE(t.at("provider").at("id").get<std::int64_t>(), provider);
    QCOMPARE(QString::fromStdString(balanceOf(api, shop, provider)), balanceAfter);

    const Reply list = api.get(
        "/api/mobile-money/transactions/" + std::to_string(shop.shopId), shop.cashierToken);
    QCOMPARE(list.json.at("transactions").size(), std::size_t(1));
    // The listed operation must be identical to the one returned by the post, so both endpoints
    // give the same JSON shape.
    QVERIFY(list.json.at("transactions").at(0) == t);
}

void TestServerMobileMoney::refusals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amount");

    // One cent more than the 10000.00 balance is enough for a refusal, so a balance may reach zero
    // but never go below it.
    QTest::newRow("deposit above the balance") << u"deposit"_s << u"10000.01"_s;
    QTest::newRow("discharge above the balance") << u"agent_decharge"_s << u"20000"_s;
    QTest::newRow("unknown kind") << u"transfer"_s << u"100"_s;
    QTest::newRow("zero amount") << u"withdrawal"_s << u"0"_s;
    QTest::newRow("unreadable amount") << u"withdrawal"_s << u"cent"_s;
}

void TestServerMobileMoney::refusals()
{
    QFETCH(QString, type);
    QFETCH(QString, amount);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t provider = addProvider(api, shop.shopId, "Vert", 1000000);
    const Reply reply = api.post("/api/mobile-money/transactions", shop.cashierToken,
        operation(shop.shopId, provider, type.toStdString(), amount.toStdString()));
    QCOMPARE(reply.status, 422);
    QVERIFY(!reply.json.at("message").get<std::string>().empty()); // the text the client shows
    // After a 422 the balance must be unchanged and no row may be written, so a refusal leaves
    // nothing half done.
    QCOMPARE(balanceOf(api, shop, provider), std::string("10000.00"));
    QCOMPARE(api.countRows("mm_transactions"), std::int64_t(0));
}

void TestServerMobileMoney::cancellationReversesTheOperation()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t provider = addProvider(api, shop.shopId, "Vert", 1000000);
    const Reply first = api.post("/api/mobile-money/transactions", shop.cashierToken,
        operation(shop.shopId, provider, "withdrawal", "5000"));
    const Reply second = api.post("/api/mobile-money/transactions", shop.cashierToken,
        operation(shop.shopId, provider, "deposit", "2000"));
    // 10000 + 5000 from the withdrawal, minus 2000 from the deposit, gives 13000.
    QCOMPARE(balanceOf(api, shop, provider), std::string("13000.00"));
    const std::string firstId = std::to_string(first.json.at("transaction").at("id").get<int>());
    const std::string secondId = std::to_string(second.json.at("transaction").at("id").get<int>());
    const auto cancel = [&](const std::string &token, const std::string &id) {
        return api.post(
            "/api/mobile-money/transactions/cancel", token, { { "transaction_id", id } });
    };

    QCOMPARE(cancel(shop.cashierToken, secondId).status, 403); // managers only
    const Reply done = cancel(shop.managerToken, secondId);
    QCOMPARE(done.status, 200);
    QVERIFY(done.json.at("message").is_string());
    // Cancelling the deposit gives back its 2000, so 13000 becomes 15000. Cancelling it a second
    // time is refused and does not move the balance again.
    QCOMPARE(balanceOf(api, shop, provider), std::string("15000.00"));
    QCOMPARE(cancel(shop.managerToken, secondId).status, 422);
    QCOMPARE(balanceOf(api, shop, provider), std::string("15000.00"));

    // The cancelled operation leaves the history.
    const Reply list = api.get(
        "/api/mobile-money/transactions/" + std::to_string(shop.shopId), shop.managerToken);
    QCOMPARE(list.json.at("transactions").size(), std::size_t(1));
    QCOMPARE(std::to_string(list.json.at("transactions").at(0).at("id").get<int>()), firstId);

    // Spending the e-money, then cancelling the withdrawal that brought it, would go negative.
    QCOMPARE(api.post("/api/mobile-money/transactions", shop.cashierToken,
                    operation(shop.shopId, provider, "deposit", "14000"))
                 .status,
        200);
    // 15000 - 14000 leaves 1000. Undoing the 5000 withdrawal would leave -4000, so the cancel is
    // refused and the balance stays at 1000.
    QCOMPARE(cancel(shop.managerToken, firstId).status, 422);
    QCOMPARE(balanceOf(api, shop, provider), std::string("1000.00"));
    // An id that does not exist returns 404, which is different from the 422 given for an
    // operation that cannot be cancelled.
    QCOMPARE(cancel(shop.managerToken, "9999").status, 404);
}

void TestServerMobileMoney::otherShopsAreRefused()
{
    ApiFixture api;
    const ShopAccounts mine = api.addShop("a");
    const ShopAccounts other = api.addShop("b");
    const std::int64_t theirs = addProvider(api, other.shopId, "Bleu", 1000000);
    const Reply theirOperation = api.post("/api/mobile-money/transactions", other.cashierToken,
        operation(other.shopId, theirs, "withdrawal", "100"));
    QCOMPARE(theirOperation.status, 200);

    const std::string otherShop = std::to_string(other.shopId);
    QCOMPARE(api.get("/api/mobile-money/providers/" + otherShop, mine.managerToken).status, 403);
    QCOMPARE(api.get("/api/mobile-money/transactions/" + otherShop, mine.managerToken).status, 403);
    // The caller's own shop id with another shop's provider returns 422, since that provider is
    // not found in the shop. Naming the other shop directly returns 403 instead.
    QCOMPARE(api.post("/api/mobile-money/transactions", mine.managerToken,
                    operation(mine.shopId, theirs, "withdrawal", "100"))
                 .status,
        422);
    QCOMPARE(api.post("/api/mobile-money/transactions", mine.managerToken,
                    operation(other.shopId, theirs, "withdrawal", "100"))
                 .status,
        403);
    // Another shop's operation returns 404 rather than 403, so its existence is not revealed.
    QCOMPARE(
        api.post("/api/mobile-money/transactions/cancel", mine.managerToken,
               { { "transaction_id",
                   std::to_string(theirOperation.json.at("transaction").at("id").get<int>()) } })
            .status,
        404);
    // Only the other shop's own 100 withdrawal has moved its balance from 10000.00 to 10100.00.
    QCOMPARE(balanceOf(api, other, theirs), std::string("10100.00"));
}

QTEST_GUILESS_MAIN(TestServerMobileMoney)
#include "tst_server_mobile_money.moc"
