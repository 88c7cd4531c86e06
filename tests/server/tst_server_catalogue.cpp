// Products, categories and product pictures: answers, refusals, uploads and shop isolation.

#include "api_fixture.h"

#include <QDir>

#include <regex>

using namespace tamsel;
using namespace tamsel::testing;
using namespace Qt::StringLiterals;

namespace
{

// A complete, valid product form that the tests change one item of. category_id "0" stands for no
// category, which is why the created product's category comes back null. Prices are decimal text
// in whole currency units.
httplib::MultipartFormDataItems productForm(std::int64_t shopId, const std::string &name)
{
    return { { "category_id", "0", "", "" }, { "shop_id", std::to_string(shopId), "", "" },
        { "name", name, "", "" }, { "description", "Savon de ménage", "", "" },
        { "type", "product", "", "" }, { "sale_price", "1500.0", "", "" },
        { "purchase_price", "1200.0", "", "" }, { "stock_quantity", "12", "", "" } };
}

// Counts only regular files in storage/products. The tests use it to show that refused uploads and
// deletions leave no file behind.
std::size_t storedFiles(const QString &storage)
{
    return QDir(storage + u"/products"_s).entryList(QDir::Files).size();
}

} // namespace

// Each test function builds its own ApiFixture, so product ids, row counts and stored files start
// from empty every time.
class TestServerCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdProductHasTheClientsShape();
    void productCreationRefusals_data();
    void productCreationRefusals();
    void picturesAreServedBackUnderServerNames();
    void managerUpdatesEverything();
    void cashierMayOnlyRaiseStock_data();
    void cashierMayOnlyRaiseStock();
    void updateKeepsFractionalStockWhenUnitsUnchanged();
    void updateRefusals();
    void categories();
    void imageDeletionPromotesNextPicture();
    void otherShopsAreRefused();
};

void TestServerCatalogue::createdProductHasTheClientsShape()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // The name is padded; the answer must show it trimmed.
    httplib::MultipartFormDataItems form = productForm(shop.shopId, "  Savon  ");
    // Both parts are declared as octet-stream, yet the second must come back as image/jpeg, so the
    // media type is not taken from the declared part type.
    form.push_back({ "media[]", pngBytes(), "photo.png", "application/octet-stream" });
    form.push_back({ "media[]", jpegBytes(), "photo2.jpg", "application/octet-stream" });

    const Reply created = api.postMultipart("/api/products", shop.managerToken, form);
    QCOMPARE(created.status, 200);
    QVERIFY(created.json.at("message").is_string());
    const nlohmann::json &p = created.json.at("product");
    QCOMPARE(p.at("name").get<std::string>(), std::string("Savon"));
    // "1500.0" is answered as the string "1500.00", always with two decimals.
    QCOMPARE(p.at("sale_price").get<std::string>(), std::string("1500.00"));
    QCOMPARE(p.at("purchase_price").get<std::string>(), std::string("1200.00"));
    QVERIFY(p.at("stock_quantity").is_number_integer());
    QCOMPARE(p.at("stock_quantity").get<int>(), 12);
    QCOMPARE(p.at("shop_id").get<std::int64_t>(), shop.shopId);
    QVERIFY(p.at("slug").is_string());
    QVERIFY(p.at("category").is_null());
    QCOMPARE(p.at("images").size(), std::size_t(2));
    // The first picture becomes the primary one and the second does not.
    QCOMPARE(p.at("images").at(0).at("is_primary").get<int>(), 1);
    QCOMPARE(p.at("images").at(1).at("is_primary").get<int>(), 0);
    QCOMPARE(p.at("images").at(1).at("media_type").get<std::string>(), std::string("image/jpeg"));

    const Reply list = api.get("/api/products/" + std::to_string(shop.shopId), shop.cashierToken);
    QCOMPARE(list.status, 200);
    QVERIFY(list.json.is_array());
    QCOMPARE(list.json.size(), std::size_t(1));
    // The list entry must equal the creation answer member for member, so both routes give the
    // same shape.
    QVERIFY(list.json.at(0) == p);
}

void TestServerCatalogue::productCreationRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("status");

    // Every row expects 422 except the shop_id row, which gives 403 because the manager has no
    // rights on shop 999.
    QTest::newRow("no name") << u"name"_s << u"   "_s << 422;
    QTest::newRow("price with comma") << u"sale_price"_s << u"2,5"_s << 422;
    QTest::newRow("negative price") << u"purchase_price"_s << u"-10"_s << 422;
    QTest::newRow("stock not whole") << u"stock_quantity"_s << u"1.5"_s << 422;
    QTest::newRow("negative stock") << u"stock_quantity"_s << u"-3"_s << 422;
    QTest::newRow("unknown type") << u"type"_s << u"bundle"_s << 422;
    QTest::newRow("unknown category") << u"category_id"_s << u"999"_s << 422;
    QTest::newRow("another shop") << u"shop_id"_s << u"999"_s << 403;
    QTest::newRow("not a picture") << u"media[]"_s << u"plain text"_s << 422;
    // pngBytes(5 * 1024 * 1024) is 5 MiB plus 24 bytes, just over the limit.
    QTest::newRow("picture above 5 MiB") << u"media[]"_s << u"big"_s << 422;
}

void TestServerCatalogue::productCreationRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, status);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    httplib::MultipartFormDataItems form = productForm(shop.shopId, "Savon");
    // The bad picture comes after a valid one, so the whole creation must fail even though the
    // first picture was fine.
    if (field == u"media[]"_s) {
        form.push_back({ "media[]", pngBytes(), "ok.png", "image/png" });
        form.push_back(
            { "media[]", value == u"big"_s ? pngBytes(5 * 1024 * 1024) : value.toStdString(),
                "bad.png", "image/png" });
    } else {
        // Every other row overwrites the content of the one form item named by field.
        for (auto &item : form) {
            if (item.name == field.toStdString())
                item.content = value.toStdString();
        }
    }
    const Reply reply = api.postMultipart("/api/products", shop.managerToken, form);
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.json.at("message").get<std::string>().empty());
    QCOMPARE(api.countRows("products"), std::int64_t(0));
    // No file may be left in storage, including the valid picture sent before the bad one.
    QCOMPARE(storedFiles(api.storageDir()), std::size_t(0));
    // The cashier cannot create products at all.
    const Reply cashier
        = api.postMultipart("/api/products", shop.cashierToken, productForm(shop.shopId, "Savon"));
    QCOMPARE(cashier.status, 403);
    QCOMPARE(api.countRows("products"), std::int64_t(0));
}

void TestServerCatalogue::picturesAreServedBackUnderServerNames()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t id = api.addProduct(shop.shopId, "Riz", 50000, 45000, 3);
    const std::string picture = pngBytes(100);
    // The cashier may add pictures. The filename tries to climb out of storage and the declared
    // type is meaningless, yet the answer must use a 32-hex-digit server name with a .png
    // extension.
    const Reply added = api.postMultipart("/api/products/addImages", shop.cashierToken,
        { { "productId", std::to_string(id), "", "" },
            { "shopId", std::to_string(shop.shopId), "", "" },
            { "media[]", picture, "../../../evil.png", "x/y" } });
    QCOMPARE(added.status, 200);
    QCOMPARE(added.json.at("images").size(), std::size_t(1));
    const std::string url = added.json.at("images").at(0).at("media_url").get<std::string>();
    QVERIFY2(
        std::regex_match(url, std::regex("/storage/products/[0-9a-f]{32}\\.png")), url.c_str());
    QVERIFY(!QFile::exists(api.storageDir() + u"/../evil.png"_s));

    // The picture is fetched without any token, and its bytes must come back unchanged.
    const auto served = api.client().Get(url.c_str());
    QVERIFY(served);
    QCOMPARE(served->status, 200);
    QCOMPARE(served->get_header_value("Content-Type"), std::string("image/png"));
    QVERIFY(served->body == picture);

    // All three are refused with 404: a dot-dot path, a name the server never issued, and a folder
    // other than products.
    for (const char *path : { "/storage/products/../tamsel.sqlite", "/storage/products/evil.png",
             "/storage/other/abc.png" }) {
        const auto refused = api.client().Get(path);
        QVERIFY(refused);
        QCOMPARE(refused->status, 404);
    }
}

void TestServerCatalogue::managerUpdatesEverything()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // The product starts with no purchase price.
    const std::int64_t id = api.addProduct(shop.shopId, "Riz", 50000, std::nullopt, 3);
    const Reply cat = api.postForm("/api/shops/categories", shop.managerToken,
        { { "shop_id", std::to_string(shop.shopId) }, { "name", "Céréales" },
            { "description", "" } });
    QCOMPARE(cat.status, 200);
    const std::int64_t categoryId = cat.json.at("category").at("id").get<std::int64_t>();

    // Every value in this update body is sent as a string.
    const Reply reply = api.put("/api/products/" + std::to_string(id), shop.managerToken,
        { { "category_id", std::to_string(categoryId) }, { "name", "Riz parfumé" },
            { "description", "Sac de 25 kg" }, { "sale_price", "52000.0" },
            { "purchase_price", "46000.5" }, { "stock_quantity", "7" }, { "type", "product" } });
    QCOMPARE(reply.status, 200);
    const nlohmann::json &p = reply.json.at("product");
    QCOMPARE(p.at("name").get<std::string>(), std::string("Riz parfumé"));
    // "46000.5" comes back formatted as "46000.50".
    QCOMPARE(p.at("purchase_price").get<std::string>(), std::string("46000.50"));
    QCOMPARE(p.at("stock_quantity").get<int>(), 7);
    QCOMPARE(p.at("category").at("name").get<std::string>(), std::string("Céréales"));
    // The cached list follows the change.
    const Reply list = api.get("/api/products/" + std::to_string(shop.shopId), shop.managerToken);
    QCOMPARE(list.json.at(0).at("stock_quantity").get<int>(), 7);
}

void TestServerCatalogue::cashierMayOnlyRaiseStock_data()
{
    QTest::addColumn<QString>("salePrice");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("stockAfter");

    // The product sells at 500.00 (50000 cents) and holds 5 units. Only raising the stock with
    // every other field unchanged passes; a 403 leaves the stock at 5.
    QTest::newRow("raises stock") << u"500.0"_s << u"8"_s << 200 << 8;
    QTest::newRow("lowers stock") << u"500.0"_s << u"2"_s << 403 << 5;
    QTest::newRow("changes a price") << u"450.0"_s << u"5"_s << 403 << 5;
}

void TestServerCatalogue::cashierMayOnlyRaiseStock()
{
    QFETCH(QString, salePrice);
    QFETCH(QString, stock);
    QFETCH(int, status);
    QFETCH(int, stockAfter);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // An unset purchase price comes back as 0 from the sale screen and must count as unchanged.
    const std::int64_t id = api.addProduct(shop.shopId, "Pain", 50000, std::nullopt, 5);
    const Reply reply = api.put("/api/products/" + std::to_string(id), shop.cashierToken,
        { { "category_id", "0" }, { "name", "Pain" }, { "description", "" },
            { "sale_price", salePrice.toStdString() }, { "purchase_price", "0.0" },
            { "stock_quantity", stock.toStdString() }, { "type", "product" } });
    QCOMPARE(reply.status, status);
    QCOMPARE(api.stockOf(id), std::int64_t(stockAfter));
}

void TestServerCatalogue::updateKeepsFractionalStockWhenUnitsUnchanged()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // 100000 cents is 1000.00, and 10 units are 10000 thousandths.
    const std::int64_t id = api.addProduct(shop.shopId, "Riz", 100000, 80000, 10);
    // Selling 0.5 unit leaves 9500 thousandths in stock.
    const Reply sale = api.post("/api/transactions", shop.cashierToken,
        { { "shop_id", std::to_string(shop.shopId) }, { "transaction_type", "sale" },
            { "details",
                { { { "product_id", id }, { "quantity", 0.5 }, { "unit_price", 1000.0 },
                    { "purchase_price", 800.0 } } } },
            { "client_id", 0 }, { "client_name", "" }, { "client_telephone", "" },
            { "total_amount", "500.0" }, { "paid_amount", "500.0" }, { "discount", "0.0" } });
    QCOMPARE(sale.status, 200);
    const Reply shown = api.get("/api/products/" + std::to_string(shop.shopId), shop.managerToken);
    QCOMPARE(shown.json.at(0).at("stock_quantity").get<int>(), 9); // 9.5 units, rounded down

    // The body is partial: only name, sale price and stock. The stock of 9 equals the units
    // already shown, and the stored 9500 must survive, so the half unit is not lost.
    const Reply reply = api.put("/api/products/" + std::to_string(id), shop.managerToken,
        { { "name", "Riz" }, { "sale_price", "1100.0" }, { "stock_quantity", "9" } });
    QCOMPARE(reply.status, 200);
    QSqlDatabase db = api.database().connection();
    QSqlQuery q(db);
    QVERIFY(q.exec(u"SELECT stock_milli FROM products WHERE id = %1"_s.arg(id)) && q.next());
    QCOMPARE(q.value(0).toLongLong(), 9500LL);
}

void TestServerCatalogue::updateRefusals()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t id = api.addProduct(shop.shopId, "Riz", 100000, 80000, 10);
    const std::string path = "/api/products/" + std::to_string(id);

    // An id that matches no product gives 404.
    const Reply missing = api.put("/api/products/999999", shop.managerToken, { { "name", "X" } });
    QCOMPARE(missing.status, 404);
    QVERIFY(missing.json.at("message").is_string());

    // Input errors come back as 400 with a "message", the form this operation's client shows.
    const Reply badPrice = api.put(path, shop.managerToken, { { "sale_price", "abc" } });
    QCOMPARE(badPrice.status, 400);
    QVERIFY(
        badPrice.json.at("message").get<std::string>().find("prix de vente") != std::string::npos);
    // A number where text is expected is also a 400.
    const Reply wrongType = api.put(path, shop.managerToken, { { "name", 12 } });
    QCOMPARE(wrongType.status, 400);
    // A POST with broken JSON to the update path is accepted with any 4xx status.
    const Reply malformed = api.postRaw(path, shop.managerToken, "{", "application/json");
    QVERIFY(malformed.status >= 400 && malformed.status < 500);
    // None of the refusals above changed the stock of 10.
    QCOMPARE(api.stockOf(id), std::int64_t(10));
}

void TestServerCatalogue::categories()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const httplib::Params form { { "shop_id", std::to_string(shop.shopId) }, { "name", "Boissons" },
        { "description", "Jus et sodas" } };
    const Reply added = api.postForm("/api/shops/categories", shop.managerToken, form);
    QCOMPARE(added.status, 200);
    QVERIFY(added.json.at("message").is_string());
    QCOMPARE(added.json.at("category").at("name").get<std::string>(), std::string("Boissons"));

    // The errors of this operation are one text.
    const Reply duplicate = api.postForm("/api/shops/categories", shop.managerToken,
        { { "shop_id", std::to_string(shop.shopId) }, { "name", " boissons " } });
    QCOMPARE(duplicate.status, 422);
    QVERIFY(duplicate.json.at("errors").is_string());
    const Reply noName = api.postForm("/api/shops/categories", shop.managerToken,
        { { "shop_id", std::to_string(shop.shopId) }, { "name", "" } });
    QCOMPARE(noName.status, 422);
    QVERIFY(noName.json.at("errors").is_string());
    // The cashier may list categories but not create them.
    QCOMPARE(api.postForm("/api/shops/categories", shop.cashierToken, form).status, 403);

    const Reply list
        = api.get("/api/shops/categories/" + std::to_string(shop.shopId), shop.cashierToken);
    QCOMPARE(list.status, 200);
    // Only the first category was stored.
    QCOMPARE(list.json.size(), std::size_t(1));
    for (const char *key : { "id", "name", "description" })
        QVERIFY2(list.json.at(0).contains(key), key);
}

void TestServerCatalogue::imageDeletionPromotesNextPicture()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t id = api.addProduct(shop.shopId, "Riz", 50000, 45000, 3);
    const Reply added = api.postMultipart("/api/products/addImages", shop.managerToken,
        { { "productId", std::to_string(id), "", "" },
            { "shopId", std::to_string(shop.shopId), "", "" },
            { "media[]", pngBytes(), "a.png", "" }, { "media[]", jpegBytes(), "b.jpg", "" } });
    QCOMPARE(added.status, 200);
    // The first picture added is the primary one, so deleting it tests the promotion.
    const std::int64_t first = added.json.at("images").at(0).at("id").get<std::int64_t>();
    QCOMPARE(storedFiles(api.storageDir()), std::size_t(2));

    const Reply deleted
        = api.del("/api/products/images/" + std::to_string(first), shop.managerToken);
    QCOMPARE(deleted.status, 200);
    QVERIFY(deleted.json.at("message").is_string());
    // Deletion also removes the file from disk.
    QCOMPARE(storedFiles(api.storageDir()), std::size_t(1));
    const Reply list = api.get("/api/products/" + std::to_string(shop.shopId), shop.managerToken);
    QCOMPARE(list.json.at(0).at("images").size(), std::size_t(1));
    // The remaining picture has become the primary one.
    QCOMPARE(list.json.at(0).at("images").at(0).at("is_primary").get<int>(), 1);

    // Deleting the same picture again gives 404, answered with "error" rather than "message".
    const Reply again = api.del("/api/products/images/" + std::to_string(first), shop.managerToken);
    QCOMPARE(again.status, 404);
    QVERIFY(again.json.at("error").is_string());
}

void TestServerCatalogue::otherShopsAreRefused()
{
    ApiFixture api;
    const ShopAccounts mine = api.addShop("a");
    // Shop a's manager acts on shop b throughout.
    const ShopAccounts other = api.addShop("b");
    const std::int64_t theirs = api.addProduct(other.shopId, "Sucre", 70000, 60000, 4);
    const std::string otherShop = std::to_string(other.shopId);

    // Listing another shop's products or categories is 403, while changing its product is 404, as
    // if the product did not exist for this caller.
    QCOMPARE(api.get("/api/products/" + otherShop, mine.managerToken).status, 403);
    QCOMPARE(api.get("/api/shops/categories/" + otherShop, mine.managerToken).status, 403);
    QCOMPARE(api.put("/api/products/" + std::to_string(theirs), mine.managerToken,
                    { { "stock_quantity", "99" } })
                 .status,
        404);
    // The request names the caller's own shop but a product from the other shop, and still gets
    // 404.
    QCOMPARE(api.postMultipart("/api/products/addImages", mine.managerToken,
                    { { "productId", std::to_string(theirs), "", "" },
                        { "shopId", std::to_string(mine.shopId), "", "" },
                        { "media[]", pngBytes(), "a.png", "" } })
                 .status,
        404);
    QCOMPARE(api.postForm("/api/shops/categories", mine.managerToken,
                    { { "shop_id", otherShop }, { "name", "Intrus" } })
                 .status,
        403);
    // Nothing in shop b or on disk changed, and no category or picture row was written.
    QCOMPARE(api.stockOf(theirs), std::int64_t(4));
    QCOMPARE(api.countRows("categories"), std::int64_t(0));
    QCOMPARE(api.countRows("product_images"), std::int64_t(0));
    QCOMPARE(storedFiles(api.storageDir()), std::size_t(0));
}

QTEST_GUILESS_MAIN(TestServerCatalogue)
#include "tst_server_catalogue.moc"
