// Signing in and out: what goes to the server and how each answer of the two calls is reported.

#include "client/services/service_fixture.h"
#include "services/service_call.h"
#include "services/user/auth_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

// Renders a user as id, username and name, putting -1 or "-" in place of any field the answer left
// out, so a row can tell a missing field from an empty one.
QString describeUser(const User &user)
{
    return u"%1 %2 %3"_s.arg(user.id.value_or(-1))
        .arg(user.username.value_or(u"-"_s), user.name.value_or(u"-"_s));
}

// Each entry pairs a call name with the method and path the server should see and a runner that
// makes the call through the fixture's context; verifyRequest and verifyStatus find the entry by
// the name in a row's first column.
const QMap<QString, Call> calls = {
    { u"login"_s,
        { "POST", u"/api/auth/login"_s,
            [](Fixture &fixture) {
                // The response is kept by name because the success describer also reads its token,
                // which sits beside the user rather than inside it.
                const auto response
                    = awaitTask(login(fixture.context(), u"awa.diop"_s, u"sésame 1"_s));
                // The token travels beside the user; a success shows both.
                return outcomeOf(response, [&](const User &user) -> QString {
                    return describeUser(user) + u" token "_s + response.token.value_or(u"-"_s);
                });
            } } },
    { u"logoutUser"_s,
        { "POST", u"/api/auth/logout"_s,
            [](Fixture &fixture) {
                return outcomeOf(awaitTask(logoutUser(fixture.context())),
                    [](std::monostate) { return u"?"_s; });
            } } },
};

} // namespace

class AuthServiceTest : public QObject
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
        // Login sends its two fields as a JSON body under the sign-in headers, with the password's
        // space and accent left unescaped; logout sends no body at all.
        QTest::newRow("login") << u"login"_s << QString() << HeaderSet::signIn
                               << R"({"username":"awa.diop","password":"sésame 1"})"_ba;
        QTest::newRow("logoutUser")
            << u"logoutUser"_s << QString() << HeaderSet::reading << QByteArray();
    }
    void requests() { verifyRequest(*m_fixture, calls); }

    void statuses_data()
    {
        addStatusColumns();
        const QString connection = ServiceTexts::connectionError();
        const QString generic = ServiceTexts::generic();
        const QByteArray errors
            = R"({"errors":{"username":["Le nom est requis.","Trop court."],"password":["Requis."]}})";

        QTest::newRow("login 200")
            << u"login"_s << 200
            << R"({"user":{"id":12,"username":"awa.diop","name":"Awa Diop"},"token":"3|xyz","message":"Bienvenue"})"_ba
            << success(u"12 awa.diop Awa Diop token 3|xyz"_s);
        // The next three rows expect a 200 to fail with the connection-error text when the user or
        // the token is missing, or when the id is text instead of a number.
        QTest::newRow("login 200 without token")
            << u"login"_s << 200 << R"({"user":{"id":12}})"_ba << failure(connection);
        QTest::newRow("login 200 without user")
            << u"login"_s << 200 << R"({"token":"3|xyz"})"_ba << failure(connection);
        QTest::newRow("login 200 id as text")
            << u"login"_s << 200 << R"({"user":{"id":"12"},"token":"3|xyz"})"_ba
            << failure(connection);
        QTest::newRow("login 401 gives the server's error")
            << u"login"_s << 401 << R"({"error":"Identifiants invalides"})"_ba
            << failure(u"Identifiants invalides"_s);
        QTest::newRow("login 403 gives the server's error")
            << u"login"_s << 403 << R"({"error":"Compte désactivé"})"_ba
            << failure(u"Compte désactivé"_s);
        // When errors names several fields, the reported text is the first message of the first
        // field: "Le nom est requis." from username, not "Trop court." or the password's message.
        QTest::newRow("login 422 first message of the first field")
            << u"login"_s << 422 << errors << failure(u"Le nom est requis."_s);
        // For login, errors given as plain text instead of a field map counts as unreadable and
        // yields the connection text.
        QTest::newRow("login 422 errors as text")
            << u"login"_s << 422 << R"({"errors":"invalide"})"_ba << failure(connection);
        // Only 200 counts as success, so a 201 with a complete body still gets the generic text.
        QTest::newRow("login 201")
            << u"login"_s << 201 << R"({"user":{"id":12},"token":"3|xyz"})"_ba << failure(generic);
        QTest::newRow("login 500") << u"login"_s << 500 << "{}"_ba << failure(generic);

        QTest::newRow("logoutUser 200")
            << u"logoutUser"_s << 200 << R"({"message":"Déconnexion réussie"})"_ba
            << success(u"-"_s, u"Déconnexion réussie"_s);
        QTest::newRow("logoutUser 401 gives the server's message")
            << u"logoutUser"_s << 401 << R"({"message":"Unauthenticated."})"_ba
            << failure(u"Unauthenticated."_s);
        QTest::newRow("logoutUser 422")
            << u"logoutUser"_s << 422 << errors << failure(u"Le nom est requis."_s);
        QTest::newRow("logoutUser 204") << u"logoutUser"_s << 204 << ""_ba << failure(generic);
        // Logout shows the server's text on 401 and 422 but does not read it on 403, which falls
        // back to the generic text.
        QTest::newRow("logoutUser 403 not read")
            << u"logoutUser"_s << 403 << R"({"message":"Interdit"})"_ba << failure(generic);
        QTest::newRow("logoutUser 200 message as number")
            << u"logoutUser"_s << 200 << R"({"message":5})"_ba << failure(connection);
    }
    void statuses() { verifyStatus(*m_fixture, calls); }

    // After a successful logout, the stored preference named token still reads tok-9, so this call
    // leaves the saved token as it was.
    void logoutLeavesTheSession()
    {
        m_fixture->run(calls[u"logoutUser"_s], { 200, R"({"message":"ok"})" });
        QCOMPARE(m_fixture->app.preferences.values.value(u"token"_s), QVariant(u"tok-9"_s));
    }
};

QTEST_GUILESS_MAIN(AuthServiceTest)
#include "tst_auth_service.moc"
