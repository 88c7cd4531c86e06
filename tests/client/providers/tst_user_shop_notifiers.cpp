// The signed-in user, the shop with the user's profiles, the shop alone and the roles derived
// from it: loaded on first read, failures as texts, a user set or signed out not brought back by
// an answer still under way, and roles empty whenever the shop is not loaded.

#include "client/providers/provider_fixture.h"
#include "providers/roles.h"
#include "providers/shop_provider.h"
#include "providers/shop_with_roles_provider.h"
#include "providers/user_provider.h"
#include "providers/user_roles_provider.h"
#include "support/await_task.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ProviderTest;

namespace
{

// The user and the shop are loaded from these two paths, which are checked separately below.
const QString userPath = u"/api/user"_s;
const QString shopPath = u"/api/shop"_s;

// The roles come in mixed case and with the manager second, so a role check must ignore both case
// and order.
const QByteArray managerShop = R"({"shop":{"id":3,"name":"Boutique Awa","cachet":null},
    "roles":[{"id":2,"name":"caissier"},{"id":1,"name":"GESTIONNAIRE"}]})";

QStringList namesOf(const QList<Role> &roles)
{
    QStringList names;
    for (const Role &role : roles)
        names.append(role.name.value_or(u"<none>"_s));
    return names;
}

// "loading", "empty", "failed: <text>" or the name held.
template <class T> QString describe(const AsyncValue<std::optional<T>> &state)
{
    // An error is checked before loading, so a failed state reads "failed" even while it is still
    // flagged as loading.
    if (state.hasError())
        return u"failed: "_s + state.error();
    if (state.isLoading())
        return u"loading"_s;
    // A loaded but empty value, as after logout, reads "empty", which is different from loading.
    if (!state.value())
        return u"empty"_s;
    // ShopWithRoles keeps its name under shop, while the other records hold name directly.
    if constexpr (std::is_same_v<T, ShopWithRoles>)
        return state.value()->shop.name.value_or(u"<none>"_s);
    else
        return state.value()->name.value_or(u"<none>"_s);
}

// The id matches the served user's id 5, so only the name tells a record that was set apart from
// one that was fetched.
User userNamed(const QString &name)
{
    User user;
    user.id = 5;
    user.name = name;
    return user;
}

} // namespace

class UserShopNotifiersTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Fixture> m_fixture;

    // A UserNotifier settled on the served user. On timeout it only warns, and the caller's checks
    // then fail.
    UserNotifier &loadedUser()
    {
        m_fixture->serve("GET", userPath, 200, R"({"id":5,"name":"Awa Diop"})");
        UserNotifier &user = userProvider(*m_fixture->scope);
        if (!QTest::qWaitFor([&user] { return !user.state().isLoading(); }))
            qWarning("the user never came");
        return user;
    }

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The same status goes to both paths, so one row states the outcome of the user holder and of
    // both shop holders.
    void holdersLoadOnFirstRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("userBody");
        QTest::addColumn<QByteArray>("shopBody");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("shop");

        const QString refused = u"failed: Autorisation requière"_s;
        const QString unreadable = u"failed: "_s + ServiceTexts::connectionError();
        QTest::newRow("loaded") << 200 << QByteArray(R"({"id":5,"name":"Awa Diop"})") << managerShop
                                << u"Awa Diop"_s << u"Boutique Awa"_s;
        QTest::newRow("refused") << 401 << QByteArray("{}") << QByteArray("{}") << refused
                                 << refused;
        // A string id in the user, or a numeric cachet in the shop, gives the connection-error
        // text rather than a partial record.
        QTest::newRow("wrong types") << 200 << QByteArray(R"({"id":"5"})")
                                     << QByteArray(R"({"shop":{"id":3,"cachet":12},"roles":[]})")
                                     << unreadable << unreadable;
    }

    void holdersLoadOnFirstRead()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, userBody);
        QFETCH(QByteArray, shopBody);
        QFETCH(QString, user);
        QFETCH(QString, shop);
        m_fixture->serve("GET", userPath, status, userBody);
        m_fixture->serve("GET", shopPath, status, shopBody);

        // Each holder starts its own load when it is first read.
        UserNotifier &userHolder = userProvider(*m_fixture->scope);
        ShopWithRolesNotifier &withRoles = shopWithRolesProvider(*m_fixture->scope);
        ShopNotifier &shopHolder = shopProvider(*m_fixture->scope);
        QCOMPARE(describe(userHolder.state()), u"loading"_s);

        QTRY_COMPARE(describe(userHolder.state()), user);
        QTRY_COMPARE(describe(withRoles.state()), shop);
        QTRY_COMPARE(describe(shopHolder.state()), shop);
        QCOMPARE(m_fixture->requestsTo(userPath).first().header("Authorization"), "Bearer tok-3");
        // Two GETs to the shop path: the shop-with-roles holder and the shop holder each fetch for
        // themselves.
        QCOMPARE(m_fixture->requestsTo(shopPath).size(), 2);

        // An explicit fetch gives what it set: the record, or nothing on failure.
        const std::optional<Shop> fetched = awaitTask(shopHolder.fetchShop());
        // Only the loaded row returns a record. The wrong-types row has status 200 but expects a
        // failure text, so it is excluded by the startsWith check.
        QCOMPARE(fetched.has_value(), status == 200 && !shop.startsWith(u"failed"_s));
        // The explicit fetch leaves the state on the same outcome as the first load.
        QCOMPARE(describe(shopHolder.state()), shop);
    }

    void rolesFollowTheLoadedShop()
    {
        m_fixture->serve("GET", shopPath, 200, managerShop);
        // The roles holder is read before the shop holder and stays empty until the shop has
        // loaded.
        UserRolesHolder &roles = userRolesProvider(*m_fixture->scope);
        ShopWithRolesNotifier &shop = shopWithRolesProvider(*m_fixture->scope);
        QVERIFY(roles.state().isEmpty()); // while the shop loads
        // Counting begins after the roles are found empty, so the single change expected below is
        // the one caused by the shop's arrival.
        QSignalSpy changed(&roles, &StateHolderBase::changed);

        QTRY_COMPARE(namesOf(roles.state()), QStringList({ u"caissier"_s, u"GESTIONNAIRE"_s }));
        QVERIFY(hasRole(roles.state(), Profiles::manager()));
        QCOMPARE(changed.size(), 1);

        // A failed reload leaves no role, so no manager control.
        m_fixture->serve("GET", shopPath, 401, "{}");
        // A failed reload returns nullopt and leaves no role at all, instead of keeping the
        // earlier ones.
        QCOMPARE(awaitTask(shop.fetchShopWithRoles()), std::nullopt);
        QVERIFY(roles.state().isEmpty());

        // A null roles list is read as a successful load that has no roles.
        m_fixture->serve("GET", shopPath, 200, R"({"shop":{"id":3},"roles":null})");
        QVERIFY(awaitTask(shop.fetchShopWithRoles()));
        QVERIFY(roles.state().isEmpty());
        QVERIFY(!hasRole(roles.state(), Profiles::manager()));
    }

    void setUserWinsOverAFetchUnderWay()
    {
        UserNotifier &user = loadedUser();
        QCOMPARE(describe(user.state()), u"Awa Diop"_s);

        // The fetch starts first, and setUser is called while its answer is still on its way.
        QCoro::Task<std::optional<User>> fetch = user.fetchUser();
        user.setUser(userNamed(u"Moussa Ndiaye"_s));
        const std::optional<User> fetched = awaitTask(std::move(fetch));

        QCOMPARE(fetched.value().name, u"Awa Diop"_s); // the call still gives what it read
        // The late answer of the fetch does not overwrite the user that was set.
        QCOMPARE(describe(user.state()), u"Moussa Ndiaye"_s);
    }

    // failClear makes the preferences store refuse to clear, and logoutUser returns whether the
    // clearing happened.
    void logoutEmptiesTheUserAndTheStore_data()
    {
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<bool>("cleared");

        QTest::newRow("cleared") << false << true;
        QTest::newRow("store refuses") << true << false;
    }

    void logoutEmptiesTheUserAndTheStore()
    {
        QFETCH(bool, storeFails);
        QFETCH(bool, cleared);
        UserNotifier &user = loadedUser();
        // An extra stored key checks that logout empties the whole store, not only the session's
        // own keys.
        m_fixture->app.preferences.values.insert(u"legacyKey"_s, u"v1"_s);
        m_fixture->app.preferences.failClear = storeFails;

        // A fetch is left under way across the logout to check that its late answer is dropped.
        QCoro::Task<std::optional<User>> fetch = user.fetchUser();
        QCOMPARE(awaitTask(user.logoutUser()), cleared);
        // The user is emptied even when the store refuses to clear.
        QCOMPARE(describe(user.state()), u"empty"_s);
        QCOMPARE(m_fixture->app.preferences.values.isEmpty(), cleared);

        awaitTask(std::move(fetch));
        QCOMPARE(describe(user.state()), u"empty"_s); // not brought back by the late answer
        // Logout sends nothing to the server's logout path.
        QCOMPARE(m_fixture->requestsTo(u"/api/auth/logout"_s).size(), 0);
    }
};

QTEST_GUILESS_MAIN(UserShopNotifiersTest)
#include "tst_user_shop_notifiers.moc"
