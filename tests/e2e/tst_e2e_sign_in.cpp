// Signing in through the login screen against the real server and its demo shop: the session is
// stored, the home screen opens, the user, the shop and the roles are loaded, and the role rule
// tells the manager from the cashier.

#include "core/provider_scope.h"
#include "providers/roles.h"
#include "providers/shop_with_roles_provider.h"
#include "providers/user_provider.h"
#include "providers/user_roles_provider.h"
#include "support/e2e_client.h"
#include "support/running_server.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// One RunningServer, started once in initTestCase, serves every test. Each test builds its own
// E2eClient, with its own preferences and provider scope.
class TestE2eSignIn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void signsInWithTheDemoAccounts_data();
    void signsInWithTheDemoAccounts();
    void refusedPasswordStoresNothing();

private:
    std::unique_ptr<RunningServer> m_server;
};

void TestE2eSignIn::initTestCase()
{
    // Registers the assets resource bundle before any client is created.
    Q_INIT_RESOURCE(assets);
    m_server = std::make_unique<RunningServer>();
    // If the server did not start, initTestCase fails with the server's error text and no test
    // function runs.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
}

void TestE2eSignIn::signsInWithTheDemoAccounts_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<bool>("manager");

    // The last column drives both role checks below: true expects the manager role and not the
    // cashier role.
    QTest::newRow("manager") << u"gerant"_s << RunningServer::managerPassword() << u"Awa Diop"_s
                             << true;
    QTest::newRow("cashier") << u"caissier"_s << RunningServer::cashierPassword() << u"Moussa Ba"_s
                             << false;
}

void TestE2eSignIn::signsInWithTheDemoAccounts()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, fullName);
    QFETCH(bool, manager);

    E2eClient client(m_server->baseUrl());
    // The username is padded with spaces on both sides, yet the loaded user must report the bare
    // username, so sign-in has to trim it.
    client.signIn(u"  "_s + username + u" "_s, password);
    QTRY_VERIFY_WITH_TIMEOUT(client.onHome(), 20'000);
    // A depth of 1 means the home screen replaced the login screen rather than being pushed on top
    // of it.
    QCOMPARE(client.navigator.depth(), 1);

    const QVariantMap &stored = client.app.preferences.values;
    QVERIFY(!stored.value(u"token"_s).toString().isEmpty());
    QVERIFY(stored.value(u"userId"_s).toLongLong() > 0);
    // Kept so the shop loaded later can be checked against the session that was stored.
    const qint64 shopId = stored.value(u"shopId"_s).toLongLong();
    QVERIFY(shopId > 0);

    UserNotifier &user = userProvider(client.scope);
    // The providers load asynchronously. QTRY_VERIFY polls until a value arrives, and the next
    // line then requires that value to hold a user rather than an empty optional.
    QTRY_VERIFY(user.state().hasValue());
    QVERIFY(user.state().value().has_value());
    QCOMPARE(user.state().value()->username, username);
    QCOMPARE(user.state().value()->name, fullName);

    ShopWithRolesNotifier &shop = shopWithRolesProvider(client.scope);
    QTRY_VERIFY(shop.state().hasValue());
    QVERIFY(shop.state().value().has_value());
    QCOMPARE(shop.state().value()->shop.id, shopId);

    UserRolesHolder &roles = userRolesProvider(client.scope);
    QTRY_VERIFY(!roles.state().isEmpty());
    // Exactly one of the two roles must hold for each account.
    QCOMPARE(hasRole(roles.state(), Profiles::manager()), manager);
    QCOMPARE(hasRole(roles.state(), Profiles::cashier()), !manager);
}

void TestE2eSignIn::refusedPasswordStoresNothing()
{
    E2eClient client(m_server->baseUrl());
    client.signIn(u"gerant"_s, u"pas-le-bon"_s);
    // Waiting until the login screen is no longer busy means the refusal has come back, so the
    // checks after it see the final state rather than a request still in flight.
    QTRY_VERIFY_WITH_TIMEOUT(!client.login->isBusy(), 20'000);
    QVERIFY(!client.onHome());
    QVERIFY(client.app.preferences.values.value(u"token"_s).toString().isEmpty());
}

QTEST_MAIN(TestE2eSignIn)
#include "tst_e2e_sign_in.moc"
