// Sign-in, sign-out, the user and shop answers, the password change and the token guard.

#include "api_fixture.h"

#include "db/query.h"

using namespace tamsel;
using namespace tamsel::testing;
using namespace Qt::StringLiterals;

// Every test function, and every data row, builds its own ApiFixture, so each one starts with a
// fresh server and an empty database.
class TestServerAuth : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginAnswersUserAndToken();
    void loginRefusals_data();
    void loginRefusals();
    void disabledAccountIsRefused();
    void userAndShopAnswers();
    void missingOrBadTokenIsUnauthenticated_data();
    void missingOrBadTokenIsUnauthenticated();
    void logoutRevokesTheToken();
    void passwordChangeRefusals_data();
    void passwordChangeRefusals();
    void passwordChangeClosesOtherSessions();
    void logNeverHoldsSecrets();
};

void TestServerAuth::loginAnswersUserAndToken()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const Reply reply = api.post(
        "/api/auth/login", {}, { { "username", "  a-gerant  " }, { "password", kPassword } });
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.json.at("token").is_string());
    // The token must be exactly 64 characters long.
    QCOMPARE(reply.json.at("token").get<std::string>().size(), std::size_t(64));
    const nlohmann::json &user = reply.json.at("user");
    QVERIFY(user.at("id").is_number_integer());
    QCOMPARE(user.at("username").get<std::string>(), std::string("a-gerant"));
    for (const char *key : { "email", "telephone", "name", "image" })
        QVERIFY2(user.contains(key), key);

    // The token is stored hashed, never as given.
    QSqlDatabase db = api.database().connection();
    QSqlQuery q = exec(db, u"SELECT COUNT(*) FROM access_tokens WHERE token_hash = ?"_s,
        { sqlText(reply.json.at("token").get<std::string>()) });
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

// The rows fall into three groups. Bad credentials give 401 with "error", invalid fields give 422
// with "errors", and a body that is not a JSON object gives 400 with "message".
void TestServerAuth::loginRefusals_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("key");

    QTest::newRow("wrong password")
        << QByteArray(R"({"username":"a-gerant","password":"nope"})") << 401 << u"error"_s;
    QTest::newRow("unknown user") << QByteArray(R"({"username":"ghost","password":"secret-123"})")
                                  << 401 << u"error"_s;
    QTest::newRow("missing password")
        << QByteArray(R"({"username":"a-gerant"})") << 422 << u"errors"_s;
    QTest::newRow("blank username")
        << QByteArray(R"({"username":"  ","password":"x"})") << 422 << u"errors"_s;
    QTest::newRow("password as number")
        << QByteArray(R"({"username":"a-gerant","password":5})") << 422 << u"errors"_s;
    QTest::newRow("malformed JSON") << QByteArray(R"({"username":)") << 400 << u"message"_s;
    QTest::newRow("JSON list") << QByteArray(R"([1,2])") << 400 << u"message"_s;
}

void TestServerAuth::loginRefusals()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, key);
    ApiFixture api;
    api.addShop("a");
    // addShop already created two sessions, so the count is taken here to show that the refused
    // request added none.
    const std::int64_t tokensBefore = api.countRows("access_tokens");

    const Reply reply = api.postRaw("/api/auth/login", {}, body.toStdString(), "application/json");
    QCOMPARE(reply.status, status);
    // The key column names the member the answer must hold for that kind of refusal.
    QVERIFY(reply.has(key.toUtf8().constData()));
    if (status == 422) {
        // The client shows the first message of the first field.
        const nlohmann::json &errors = reply.json.at("errors");
        QVERIFY(errors.is_object());
        QVERIFY(errors.begin()->is_array());
        // find() returning 0 means the message begins with "Le champ".
        QVERIFY(errors.begin()->at(0).get<std::string>().find("Le champ") == 0);
    } else {
        // For 400 and 401 the named member must be a non-empty string.
        QVERIFY(!reply.json.at(key.toStdString()).get<std::string>().empty());
    }
    QCOMPARE(api.countRows("access_tokens"), tokensBefore);
    // The server keeps serving.
    QVERIFY(!api.login("a-gerant").empty());
}

void TestServerAuth::disabledAccountIsRefused()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    {
        QSqlDatabase db = api.database().connection();
        // The account is disabled straight in the database, and the cashier token that addShop
        // issued before this change is checked below.
        exec(db, u"UPDATE users SET is_active = 0 WHERE username = 'a-caissier'"_s);
    }
    const Reply reply = api.post(
        "/api/auth/login", {}, { { "username", "a-caissier" }, { "password", kPassword } });
    // 403 rather than 401: the password is right, but the account is disabled.
    QCOMPARE(reply.status, 403);
    QVERIFY(reply.json.at("error").get<std::string>().find("désactivé") != std::string::npos);
    // Its earlier session stops working too.
    QCOMPARE(api.get("/api/user", shop.cashierToken).status, 401);
}

void TestServerAuth::userAndShopAnswers()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");

    const Reply user = api.get("/api/user", shop.cashierToken);
    QCOMPARE(user.status, 200);
    QCOMPARE(user.json.at("username").get<std::string>(), std::string("a-caissier"));

    const Reply mine = api.get("/api/shop", shop.cashierToken);
    QCOMPARE(mine.status, 200);
    const nlohmann::json &s = mine.json.at("shop");
    QCOMPARE(s.at("id").get<std::int64_t>(), shop.shopId);
    QVERIFY(s.at("name").is_string());
    QVERIFY(s.at("slug").is_string());
    // A shop made by addShop has no logo and no category. "cachet" may be either null or a string.
    QVERIFY(s.at("logo").is_null());
    QVERIFY(s.at("cachet").is_null() || s.at("cachet").is_string());
    QVERIFY(s.at("category").is_null());
    const nlohmann::json &roles = mine.json.at("roles");
    // The cashier holds exactly one role.
    QCOMPARE(roles.size(), std::size_t(1));
    QCOMPARE(roles.at(0).at("name").get<std::string>(), std::string("Caissier"));
    QVERIFY(roles.at(0).at("id").is_number_integer());
}

void TestServerAuth::missingOrBadTokenIsUnauthenticated_data()
{
    QTest::addColumn<QString>("authorization");
    QTest::newRow("none") << QString();
    QTest::newRow("empty bearer") << u"Bearer "_s;
    QTest::newRow("unknown token") << u"Bearer 0123456789abcdef"_s;
    QTest::newRow("other scheme") << u"Basic YWxhZGRpbjpvcGVuc2VzYW1l"_s;
}

void TestServerAuth::missingOrBadTokenIsUnauthenticated()
{
    QFETCH(QString, authorization);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // The headers are built by hand because headers() can only send "Bearer <token>". Here the
    // Authorization value must go out exactly as given, or not at all.
    httplib::Headers headers { { "Accept", "application/json" } };
    if (!authorization.isEmpty())
        headers.emplace("Authorization", authorization.toStdString());
    const std::vector<std::string> paths
        = { "/api/user", "/api/shop", "/api/products/" + std::to_string(shop.shopId) };
    for (const std::string &path : paths) {
        const auto result = api.client().Get(path.c_str(), headers);
        QVERIFY(result);
        QCOMPARE(result->status, 401);
        // The whole body must equal that one-member object, not just contain it.
        QVERIFY(nlohmann::json::parse(result->body)
            == nlohmann::json({ { "message", "Unauthenticated." } }));
    }
}

void TestServerAuth::logoutRevokesTheToken()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const Reply out = api.post("/api/auth/logout", shop.managerToken, nlohmann::json::object());
    QCOMPARE(out.status, 200);
    QVERIFY(out.json.at("message").is_string());

    // The same token used a second time must now be unauthenticated.
    const Reply again = api.post("/api/auth/logout", shop.managerToken, nlohmann::json::object());
    QCOMPARE(again.status, 401);
    QCOMPARE(again.json.at("message").get<std::string>(), std::string("Unauthenticated."));
    // The other account's session is untouched.
    QCOMPARE(api.get("/api/user", shop.cashierToken).status, 200);
}

void TestServerAuth::passwordChangeRefusals_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("confirmation");
    // The field column names the member that must appear under "errors".
    QTest::addColumn<QString>("field");

    QTest::newRow("wrong current")
        << u"wrong-one"_s << u"nouveau1"_s << u"nouveau1"_s << u"current_password"_s;
    QTest::newRow("too short") << u"secret-123"_s << u"abc"_s << u"abc"_s << u"new_password"_s;
    QTest::newRow("confirmation differs")
        << u"secret-123"_s << u"nouveau1"_s << u"nouveau2"_s << u"new_password"_s;
    // QString() is empty, so the form below leaves current_password out entirely.
    QTest::newRow("missing current")
        << QString() << u"nouveau1"_s << u"nouveau1"_s << u"current_password"_s;
}

void TestServerAuth::passwordChangeRefusals()
{
    QFETCH(QString, current);
    QFETCH(QString, next);
    QFETCH(QString, confirmation);
    QFETCH(QString, field);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");

    httplib::Params form { { "new_password", next.toStdString() },
        { "new_password confirmation", confirmation.toStdString() } };
    if (!current.isEmpty())
        form.emplace("current_password", current.toStdString());
    const Reply reply = api.postForm("/api/user/change-password", shop.managerToken, form);
    QCOMPARE(reply.status, 422);
    QVERIFY(reply.json.at("errors").contains(field.toStdString()));
    // The password did not change.
    QVERIFY(!api.login("a-gerant").empty());
}

void TestServerAuth::passwordChangeClosesOtherSessions()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // A second session for the same account, separate from shop.managerToken.
    const std::string otherSession = api.login("a-gerant");

    const Reply reply = api.postForm("/api/user/change-password", shop.managerToken,
        { { "current_password", kPassword }, { "new_password", "nouveau-mdp" },
            { "new_password confirmation", "nouveau-mdp" } });
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.json.at("message").is_string());

    // After the change, the old password is refused and the new one accepted. The other session is
    // revoked, yet the session that made the change still works, as the logout below shows.
    QVERIFY(api.login("a-gerant").empty());
    QVERIFY(!api.login("a-gerant", "nouveau-mdp").empty());
    QCOMPARE(api.get("/api/user", otherSession).status, 401);
    // The session that made the change can still sign out.
    QCOMPARE(api.post("/api/auth/logout", shop.managerToken, nlohmann::json::object()).status, 200);
}

void TestServerAuth::logNeverHoldsSecrets()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // The token is also put in the query string, so a log line that echoed the request target
    // would contain it.
    api.get("/api/user?token=" + shop.managerToken, shop.managerToken);
    const std::vector<std::string> log = api.log();
    QVERIFY(!log.empty());
    bool sawLogin = false;
    for (const std::string &line : log) {
        QVERIFY2(line.find(shop.managerToken) == std::string::npos, line.c_str());
        QVERIFY2(line.find(kPassword) == std::string::npos, line.c_str());
        // rfind with position 0 is a prefix test. The logins made by addShop are what produce
        // these lines.
        sawLogin = sawLogin || line.rfind("POST /api/auth/login 200 ", 0) == 0;
    }
    QVERIFY(sawLogin);
}

QTEST_GUILESS_MAIN(TestServerAuth)
#include "tst_server_auth.moc"
