// The catalogue records: prices kept in the server's text form, the strict types that refuse a
// whole catalogue answer, the nested category and pictures, and the map forms written back.

#include "core/json_read.h"
#include "models/product.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Json = nlohmann::json;

class TestProductRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prices_data();
    void prices();
    void strictTypes_data();
    void strictTypes();
    void imagesAndCategory_data();
    void imagesAndCategory();
    void mapForm();
    void emptyProductMapForm();
};

void TestProductRecords::prices_data()
{
    QTest::addColumn<QByteArray>("value"); // the JSON of "sale_price"; empty when absent
    QTest::addColumn<QString>("text");
    // A price given as text is kept as sent, while a number is kept as the text of its JSON form,
    // so 250.0 stays "250.0" rather than "250".
    QTest::newRow("string kept as sent") << QByteArray("\"250.00\"") << u"250.00"_s;
    QTest::newRow("integer as its digits") << QByteArray("250") << u"250"_s;
    QTest::newRow("number with a fraction") << QByteArray("250.5") << u"250.5"_s;
    QTest::newRow("whole number written as float") << QByteArray("250.0") << u"250.0"_s;
    // Both null and a missing key give the text "null", not an empty string.
    QTest::newRow("null") << QByteArray("null") << u"null"_s;
    QTest::newRow("absent") << QByteArray() << u"null"_s;
}

void TestProductRecords::prices()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    // Both prices go through the same conversion; each is checked on its own key.
    for (const char *key : { "sale_price", "purchase_price" }) {
        // Only id is present, so the price not under test is absent and must read as "null".
        Json json = { { "id", 1 } };
        // An empty value stands for the "absent" row, so the key is left out.
        if (!value.isEmpty())
            json[key] = Json::parse(value.toStdString());
        const Product product = Product::fromJson(json);
        const bool sale = std::string(key) == "sale_price";
        // The ternaries pick the field under test first, then the other price, which must stay
        // "null".
        QCOMPARE(sale ? product.price : product.purchasePrice, text);
        QCOMPARE(sale ? product.purchasePrice : product.price, u"null"_s);
    }
}

void TestProductRecords::strictTypes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    // Each row gives a name, one product's JSON, and whether Product::fromJson accepts it without
    // throwing JsonReadError.
    const struct {
        const char *name;
        const char *json;
        bool readable;
    } rows[] = {
        { "nothing but nulls",
            R"({"id": null, "name": null, "stock_quantity": null, "slug": null, "category": null, "images": null})",
            true },
        { "stock as text", R"({"stock_quantity": "5"})", false },
        { "stock as 5.0", R"({"stock_quantity": 5.0})", false },
        { "shop id as text", R"({"shop_id": "2"})", false },
        { "name as number", R"({"name": 12})", false },
        { "type as bool", R"({"type": true})", false },
        { "price as bool", R"({"sale_price": true})", false },
        { "slug as number", R"({"slug": 3})", false },
        { "category not an object", R"({"category": "Boissons"})", false },
        { "category with a wrong name", R"({"category": {"name": 4}})", false },
        { "images not a list", R"({"images": {}})", false },
        { "image that is text", R"({"images": ["a.png"]})", false },
        { "image flag as bool", R"({"images": [{"is_primary": true}]})", false },
        { "image media type as number", R"({"images": [{"media_type": 1}]})", false },
        { "image url as number", R"({"images": [{"media_url": 1}]})", false },
        { "image media type text", R"({"images": [{"media_type": "image/png"}]})", true },
        { "product that is a list", "[]", false },
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QByteArray(row.json) << row.readable;
}

void TestProductRecords::strictTypes()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    // Only JsonReadError counts as a refusal; any other exception escapes and fails the row.
    bool read = true;
    try {
        Product::fromJson(Json::parse(json.toStdString()));
    } catch (const JsonReadError &) {
        read = false;
    }
    QCOMPARE(read, readable);
}

void TestProductRecords::imagesAndCategory_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("imageCount");
    QTest::addColumn<bool>("hasCategory");
    // Absent, null and empty pictures all read as an empty list, never as no list.
    QTest::newRow("images absent") << QByteArray("{}") << 0 << false;
    QTest::newRow("images null") << QByteArray(R"({"images": null})") << 0 << false;
    QTest::newRow("images empty") << QByteArray(R"({"images": []})") << 0 << false;
    QTest::newRow("two images, category")
        << QByteArray(R"({"images": [{"id": 1}, {"id": 2}], "category": {"id": 4}})") << 2 << true;
}

void TestProductRecords::imagesAndCategory()
{
    QFETCH(QByteArray, json);
    QFETCH(int, imageCount);
    QFETCH(bool, hasCategory);
    const Product product = Product::fromJson(Json::parse(json.toStdString()));
    // Once read, a product always has a list of pictures, maybe empty.
    QVERIFY(product.images);
    QCOMPARE(product.images->size(), imageCount);
    QCOMPARE(product.category.has_value(), hasCategory);
}

void TestProductRecords::mapForm()
{
    // The input covers every field, including a null description, a numeric purchase price and an
    // image with a null URL, so the written form can be checked for each.
    const Product product = Product::fromJson(Json::parse(R"({
        "id": 12, "name": "Riz 5 kg", "description": null, "type": "product",
        "sale_price": "3500.00", "purchase_price": 3000, "stock_quantity": 8, "shop_id": 3,
        "slug": "riz-5-kg", "category": {"id": 4, "name": "Alimentation", "description": "Sec"},
        "images": [
            {"id": 21, "product_id": 12, "media_type": "image/jpeg", "media_url": "/storage/riz.jpg", "is_primary": 1},
            {"id": 22, "product_id": 12, "media_url": null, "is_primary": 0}
        ]})"));

    QCOMPARE(product.images->at(0).imageUrl, u"/storage/riz.jpg"_s);
    // is_primary stays an integer rather than becoming a bool.
    QCOMPARE(product.images->at(0).isPrimary, 1);
    // A null media_url reads as an empty optional.
    QVERIFY(!product.images->at(1).imageUrl);
    // The written form renames keys (sale_price to price, stock_quantity to stock, media_url to
    // image_url, is_primary to isPrimary), and the numeric purchase price 3000 comes out as the
    // text "3000".
    QCOMPARE(product.toJson().dump(),
        R"({"id":12,"name":"Riz 5 kg","description":null,"type":"product","price":"3500.00",)"
        R"("purchasePrice":"3000","stock":8,"shop_id":3,"slug":null,)"
        R"("category":{"id":4,"name":"Alimentation","description":"Sec"},)"
        R"("images":[{"id":21,"product_id":12,"image_url":"/storage/riz.jpg","isPrimary":1},)"
        R"({"id":22,"product_id":12,"image_url":null,"isPrimary":0}]})");
}

void TestProductRecords::emptyProductMapForm()
{
    // The "not found" product: no pictures at all, unlike a read product without pictures.
    QCOMPARE(Product().toJson().dump(),
        R"({"id":null,"name":null,"description":null,"type":null,"price":"null",)"
        R"("purchasePrice":"null","stock":null,"shop_id":null,"slug":null,"category":null,)"
        R"("images":null})");
    // A product read from an empty object writes "images" as [], while a default-built Product
    // writes null.
    QCOMPARE(Product::fromJson(Json::object()).toJson()["images"].dump(), "[]");
}

QTEST_GUILESS_MAIN(TestProductRecords)
#include "tst_product_records.moc"
