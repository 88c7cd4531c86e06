// The user, role and shop records: what the sign-in, user and shop answers give, which wrong
// types refuse the whole answer, and the map forms written back.

#include "core/json_read.h"
#include "models/role.h"
#include "models/shop.h"
#include "models/shop_category.h"
#include "models/shop_with_roles.h"
#include "models/user.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Json = nlohmann::json;

namespace
{

// Selects which reader reads() calls; it is also a column in the test table, hence the metatype
// declaration below.
enum class Record { User, Role, ShopCategory, Shop, ShopWithRoles };

// True when the record's reader accepts the JSON, false when it refuses it as unreadable. Any
// other exception escapes and fails the test: the services rely on JsonReadError alone.
bool reads(Record record, const Json &json)
{
    try {
        switch (record) {
        case Record::User:
            User::fromJson(json);
            break;
        case Record::Role:
            Role::fromJson(json);
            break;
        case Record::ShopCategory:
            ShopCategory::fromJson(json);
            break;
        case Record::Shop:
            Shop::fromJson(json);
            break;
        case Record::ShopWithRoles:
            ShopWithRoles::fromJson(json);
            break;
        }
        // Reached only when the reader returned without throwing; the record itself is discarded.
        return true;
    } catch (const JsonReadError &) {
        return false;
    }
}

// Every shop field with a nested category. The string is read directly by shopFields and by the
// map form rows, and spliced into the ShopWithRoles row.
const char *const fullShop = R"({"id": 3, "name": "Boutique Awa", "description": null,
    "slug": "boutique-awa", "telephone": "771234567", "email": "awa@example.sn",
    "address": "Dakar", "logo": "logos/3.png", "cachet": "cachets/3.png",
    "category": {"id": 2, "name": "Alimentation", "description": null}})";

} // namespace

Q_DECLARE_METATYPE(Record)

class TestShopRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strictTypes_data();
    void strictTypes();
    void shopFields();
    void shopMapForm_data();
    void shopMapForm();
    void rolesInServerOrder();
    void roleMapForm();
    void userCopyWith_data();
    void userCopyWith();
};

void TestShopRecords::strictTypes_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");

    // Held as a QByteArray so the ShopWithRoles row can build its JSON with operator+.
    const QByteArray shop = fullShop;
    // Each row names the reader, gives its JSON, and says whether that reader accepts it.
    const struct {
        const char *name;
        Record record;
        QByteArray json;
        bool readable;
    } rows[] = {
        { "user, every field", Record::User,
            R"({"id": 7, "username": "awa", "email": "a@b.sn", "telephone": "77", "name": "Awa Diop", "image": null})",
            true },
        { "user, nothing but nulls", Record::User, R"({"id": null, "name": null})", true },
        { "user id as text", Record::User, R"({"id": "7"})", false },
        { "user name as number", Record::User, R"({"name": 12})", false },
        { "user that is a list", Record::User, "[]", false },
        { "role name as number", Record::Role, R"({"id": 1, "name": 5})", false },
        { "role description as object", Record::Role, R"({"description": {}})", false },
        { "shop category name as bool", Record::ShopCategory, R"({"name": true})", false },
        { "shop, every field", Record::Shop, shop, true },
        { "shop without category", Record::Shop, R"({"id": 3})", true },
        { "shop with category null", Record::Shop, R"({"id": 3, "category": null})", true },
        { "shop category as text", Record::Shop, R"({"category": "Alimentation"})", false },
        { "shop category with a wrong id", Record::Shop, R"({"category": {"id": "2"}})", false },
        { "shop cachet as number", Record::Shop, R"({"id": 3, "cachet": 12})", false },
        { "shop cachet null", Record::Shop, R"({"id": 3, "cachet": null})", true },
        { "shop telephone as number", Record::Shop, R"({"telephone": 771234567})", false },
        { "shop and roles", Record::ShopWithRoles,
            "{\"shop\": " + shop + R"(, "roles": [{"id": 1, "name": "Gestionnaire"}]})", true },
        { "roles absent", Record::ShopWithRoles, R"({"shop": {"id": 3}})", true },
        { "roles null", Record::ShopWithRoles, R"({"shop": {"id": 3}, "roles": null})", true },
        { "roles as object", Record::ShopWithRoles, R"({"shop": {"id": 3}, "roles": {}})", false },
        { "role that is text", Record::ShopWithRoles,
            R"({"shop": {"id": 3}, "roles": ["Gestionnaire"]})", false },
        { "shop absent", Record::ShopWithRoles, R"({"roles": []})", false },
        { "shop null", Record::ShopWithRoles, R"({"shop": null, "roles": []})", false },
        { "nested cachet as number", Record::ShopWithRoles,
            R"({"shop": {"id": 3, "cachet": 1}, "roles": []})", false },
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.record << row.json << row.readable;
}

void TestShopRecords::strictTypes()
{
    QFETCH(Record, record);
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    // A parse error would throw something other than JsonReadError and fail the test, so every
    // row's JSON must be valid.
    QCOMPARE(reads(record, Json::parse(json.toStdString())), readable);
}

void TestShopRecords::shopFields()
{
    const Shop shop = Shop::fromJson(Json::parse(fullShop));
    QCOMPARE(shop.id, 3);
    QCOMPARE(shop.name, u"Boutique Awa"_s);
    // The null description reads as an empty optional.
    QVERIFY(!shop.description);
    QCOMPARE(shop.slug, u"boutique-awa"_s);
    QCOMPARE(shop.telephone, u"771234567"_s);
    QCOMPARE(shop.email, u"awa@example.sn"_s);
    QCOMPARE(shop.address, u"Dakar"_s);
    QCOMPARE(shop.logo, u"logos/3.png"_s);
    // The nested category is read into its own record rather than kept as raw JSON.
    QVERIFY(shop.category);
    QCOMPARE(shop.category->id, 2);
    QCOMPARE(shop.category->name, u"Alimentation"_s);
}

void TestShopRecords::shopMapForm_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("mapForm");
    // The map form renames telephone to phone_number and category to categorie, and writes only
    // id, name, description, logo, phone_number, address and categorie, so slug, email and cachet
    // are left out.
    QTest::newRow("with category")
        << QByteArray(fullShop)
        << QByteArray(R"({"id":3,"name":"Boutique Awa","description":null,"logo":"logos/3.png",)"
                      R"("phone_number":"771234567","address":"Dakar",)"
                      R"("categorie":{"id":2,"name":"Alimentation","description":null}})");
    // Fields missing from the input are written as null rather than left out.
    QTest::newRow("without category")
        << QByteArray(R"({"id": 4, "telephone": "70"})")
        << QByteArray(R"({"id":4,"name":null,"description":null,"logo":null,"phone_number":"70",)"
                      R"("address":null,"categorie":null})");
}

void TestShopRecords::shopMapForm()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, mapForm);
    const Shop shop = Shop::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(QByteArray::fromStdString(shop.toJson().dump()), mapForm);
}

void TestShopRecords::rolesInServerOrder()
{
    // Roles keep the order the server sent, and an empty object still reads as a role whose name
    // is empty.
    const auto value = ShopWithRoles::fromJson(Json::parse(R"({"shop": {"id": 3},
        "roles": [{"id": 2, "name": "Caissier"}, {"id": 1, "name": "Gestionnaire"}, {}]})"));
    QCOMPARE(value.shop.id, 3);
    QCOMPARE(value.roles.size(), 3);
    QCOMPARE(value.roles[0].name, u"Caissier"_s);
    QCOMPARE(value.roles[1].name, u"Gestionnaire"_s);
    QVERIFY(!value.roles[2].name);
}

void TestShopRecords::roleMapForm()
{
    const Role role = Role::fromJson(
        Json::parse(R"({"description": "Tout", "name": "Gestionnaire", "id": 1})"));
    // The keys come out as id, name, description, which differs from the input order, so the
    // written order does not follow the input.
    QCOMPARE(role.toJson().dump(), R"({"id":1,"name":"Gestionnaire","description":"Tout"})");
}

void TestShopRecords::userCopyWith_data()
{
    QTest::addColumn<std::optional<QString>>("fullName");
    QTest::addColumn<std::optional<QString>>("phoneNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("telephone");
    // An empty optional asks copyWith to keep the current value; a given value replaces it.
    const std::optional<QString> none;
    QTest::newRow("name only") << std::optional(u"Awa Ndiaye"_s) << none << u"Awa Ndiaye"_s
                               << u"771234567"_s;
    QTest::newRow("phone only") << none << std::optional(u"781112233"_s) << u"Awa Diop"_s
                                << u"781112233"_s;
    QTest::newRow("both") << std::optional(u"Awa Ndiaye"_s) << std::optional(u"781112233"_s)
                          << u"Awa Ndiaye"_s << u"781112233"_s;
    // With neither value given, the copy keeps the original name and telephone.
    QTest::newRow("neither") << none << none << u"Awa Diop"_s << u"771234567"_s;
}

void TestShopRecords::userCopyWith()
{
    QFETCH(std::optional<QString>, fullName);
    QFETCH(std::optional<QString>, phoneNumber);
    QFETCH(QString, name);
    QFETCH(QString, telephone);
    const User user = User::fromJson(Json::parse(R"({"id": 7, "username": "awa",
        "email": "awa@example.sn", "telephone": "771234567", "name": "Awa Diop",
        "image": "users/7.png"})"));

    // Only name and telephone can change; the checks below show that id, username, email and image
    // are carried over.
    const User copy = user.copyWith(fullName, phoneNumber);
    QCOMPARE(copy.name, name);
    QCOMPARE(copy.telephone, telephone);
    QCOMPARE(copy.id, 7);
    QCOMPARE(copy.username, u"awa"_s);
    QCOMPARE(copy.email, u"awa@example.sn"_s);
    QCOMPARE(copy.image, u"users/7.png"_s);
}

QTEST_GUILESS_MAIN(TestShopRecords)
#include "tst_shop_records.moc"
