// Listing and adding product categories: the requests and how each answer is reported.

#include "client/services/service_fixture.h"
#include "services/product/category_product_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

// Shows a category as id, name and description, with -1 or "-" in place of absent values; a JSON
// null description also shows "-", as the first list row expects.
QString describeCategory(const ProductCategory &category)
{
    return u"%1 %2 %3"_s.arg(category.id.value_or(-1))
        .arg(category.name.value_or(u"-"_s), category.description.value_or(u"-"_s));
}

// Joins the rows with " | " in the order given, so a row can check that the list keeps the
// server's order (id 2 before id 1).
QString describeCategories(const QList<ProductCategory> &categories)
{
    QStringList rows;
    for (const ProductCategory &category : categories)
        rows.append(describeCategory(category));
    return rows.join(u" | "_s);
}

// The 7 in the list path is not passed by the call, so it comes from the fixture's context, and so
// does the shop_id in the add form.
const QMap<QString, Call> calls = {
    { u"getCategories"_s,
        { "GET", u"/api/shops/categories/7"_s,
            [](Fixture &fixture) {
                return outcomeOf(awaitTask(getCategories(fixture.context())), describeCategories);
            } } },
    { u"addProductCategory"_s,
        { "POST", u"/api/shops/categories"_s,
            [](Fixture &fixture) {
                return outcomeOf(awaitTask(addProductCategory(fixture.context(),
                                     u"Épicerie & boissons"_s, u"Riz, huile=5L"_s)),
                    describeCategory);
            } } },
};

} // namespace

class CategoryProductServiceTest : public QObject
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
        QTest::newRow("getCategories")
            << u"getCategories"_s << QString() << HeaderSet::reading << QByteArray();
        // The form body is URL-encoded: "Épicerie & boissons" becomes %C3%89picerie+%26+boissons
        // (É as its two UTF-8 bytes, each space as +, & escaped), and "Riz, huile=5L" has its
        // comma and equals sign escaped.
        QTest::newRow("addProductCategory")
            << u"addProductCategory"_s << QString() << HeaderSet::form
            << "shop_id=7&name=%C3%89picerie+%26+boissons&description=Riz%2C+huile%3D5L"_ba;
    }
    void requests() { verifyRequest(*m_fixture, calls); }

    void statuses_data()
    {
        addStatusColumns();
        const QString connection = ServiceTexts::connectionError();
        const QString generic = ServiceTexts::generic();
        const QString unauthorized = ServiceTexts::unauthorized();
        const QString list = u"getCategories"_s;
        const QString add = u"addProductCategory"_s;

        QTest::newRow("list 200 in order")
            << list << 200
            << R"([{"id":2,"name":"Boissons","description":null},{"id":1,"name":"Riz","description":"Sacs"}])"_ba
            << success(u"2 Boissons - | 1 Riz Sacs"_s);
        // The list must be a bare JSON array; an object wrapping the array, or an id given as
        // text, is reported with the connection text.
        QTest::newRow("list 200 an object")
            << list << 200 << R"({"categories":[]})"_ba << failure(connection);
        QTest::newRow("list 200 id as text")
            << list << 200 << R"([{"id":"2","name":"Boissons"}])"_ba << failure(connection);
        // A 401 gets the dedicated unauthorized text, while a 403 gets the generic one.
        QTest::newRow("list 401") << list << 401 << "{}"_ba << failure(unauthorized);
        QTest::newRow("list 403") << list << 403 << "{}"_ba << failure(generic);

        QTest::newRow("add 200")
            << add << 200
            << R"({"category":{"id":5,"name":"Épicerie","description":"Riz"},"message":"Catégorie ajoutée"})"_ba
            << success(u"5 Épicerie Riz"_s, u"Catégorie ajoutée"_s);
        QTest::newRow("add 200 without category")
            << add << 200 << R"({"message":"ok"})"_ba << failure(connection);
        // A 201 is refused with the generic text even though its body holds a category.
        QTest::newRow("add 201") << add << 201 << R"({"category":{"id":5}})"_ba << failure(generic);
        QTest::newRow("add 404 gives error") << add << 404 << R"({"error":"Boutique inconnue"})"_ba
                                             << failure(u"Boutique inconnue"_s);
        // Adding works the other way round from login: errors given as text is shown as it is,
        // while errors as a field map is unreadable and yields the connection text.
        QTest::newRow("add 422 errors as text")
            << add << 422 << R"({"errors":"Le nom existe déjà"})"_ba
            << failure(u"Le nom existe déjà"_s);
        QTest::newRow("add 422 errors as a map")
            << add << 422 << R"({"errors":{"name":["Le nom existe déjà"]}})"_ba
            << failure(connection);
        QTest::newRow("add 401") << add << 401 << "{}"_ba << failure(unauthorized);
    }
    void statuses() { verifyStatus(*m_fixture, calls); }
};

QTEST_GUILESS_MAIN(CategoryProductServiceTest)
#include "tst_category_product_service.moc"
