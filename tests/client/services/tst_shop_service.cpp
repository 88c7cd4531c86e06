// Loading the user's shop and profiles: the request and how each answer is reported.

#include "client/services/service_fixture.h"
#include "services/user/shop_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

// Flattens a shop into one line: id (-1 when missing), name, category name in brackets, then role
// names joined by commas, with "-" for each missing text. A shop with a null category and no roles
// gives "7 B [-] roles ".
QString describeShop(const ShopWithRoles &value)
{
    QStringList roles;
    for (const Role &role : value.roles)
        roles.append(role.name.value_or(u"-"_s));
    return u"%1 %2 [%3] roles %4"_s.arg(value.shop.id.value_or(-1))
        .arg(value.shop.name.value_or(u"-"_s),
            value.shop.category ? value.shop.category->name.value_or(u"-"_s) : u"-"_s,
            roles.join(u','));
}

// Maps a call name to its expected method, path, and a runner that awaits the service and turns
// its response into outcome text.
const QMap<QString, Call> calls = {
    { u"getUserShopDetails"_s,
        { "GET", u"/api/shop"_s,
            [](Fixture &fixture) {
                return outcomeOf(awaitTask(getUserShopDetails(fixture.context())), describeShop);
            } } },
};

} // namespace

// The fixture is rebuilt for every test, so its server and stored session start fresh each time.
class ShopServiceTest : public QObject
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
        // No shop id goes out: the server knows the shop from the token.
        QTest::newRow("getUserShopDetails")
            << u"getUserShopDetails"_s << QString() << HeaderSet::reading << QByteArray();
    }
    // Passes the row table and calls to the shared request check.
    void requests() { verifyRequest(*m_fixture, calls); }

    void statuses_data()
    {
        addStatusColumns();
        const QString connection = ServiceTexts::connectionError();
        const QString generic = ServiceTexts::generic();
        const QString call = u"getUserShopDetails"_s;

        QTest::newRow("200 shop and roles")
            << call << 200
            << R"({"shop":{"id":7,"name":"Boutique Awa","cachet":"c.png","category":{"id":2,"name":"Alimentation"}},"roles":[{"id":1,"name":"Caissier"},{"id":2,"name":"Gestionnaire"}]})"_ba
            << success(u"7 Boutique Awa [Alimentation] roles Caissier,Gestionnaire"_s);
        QTest::newRow("200 null category and no roles")
            << call << 200 << R"({"shop":{"id":7,"name":"B","category":null}})"_ba
            << success(u"7 B [-] roles "_s);
        // "cachet" must be text; a number makes the whole answer unreadable.
        QTest::newRow("200 cachet as number")
            << call << 200 << R"({"shop":{"id":7,"cachet":3},"roles":[]})"_ba
            << failure(connection);
        // "shop" is required, while "roles" may be absent, as the null-category row shows.
        QTest::newRow("200 without shop")
            << call << 200 << R"({"roles":[]})"_ba << failure(connection);
        QTest::newRow("200 roles not a list")
            << call << 200 << R"({"shop":{"id":7},"roles":{"id":1}})"_ba << failure(connection);
        QTest::newRow("401") << call << 401 << "{}"_ba << failure(ServiceTexts::unauthorized());
        // 404 is not read for this call, so the server's "error" text is dropped in favour of the
        // generic text.
        QTest::newRow("404") << call << 404 << R"({"error":"Aucune boutique"})"_ba
                             << failure(generic);
        QTest::newRow("204") << call << 204 << ""_ba << failure(generic);
    }
    void statuses() { verifyStatus(*m_fixture, calls); }
};

QTEST_GUILESS_MAIN(ShopServiceTest)
#include "tst_shop_service.moc"
