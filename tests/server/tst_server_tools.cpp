// The manager's tools: stock valuation, catalogue maintenance, activity export, shop logo.

#include "api_fixture.h"

#include "db/query.h"

#include <QDir>

using namespace tamsel;
using namespace tamsel::testing;
using namespace Qt::StringLiterals;

namespace
{

// Builds a one-line transaction body with no client, nothing paid and no discount. The same helper
// serves both "sale" and "purchase" types. shop_id is sent as a string, while product_id and the
// amounts stay JSON numbers.
nlohmann::json sale(std::int64_t shopId, const std::string &type, std::int64_t productId,
    double quantity, double unitPrice, double purchasePrice)
{
    return { { "shop_id", std::to_string(shopId) }, { "transaction_type", type },
        { "details",
            { { { "product_id", productId }, { "quantity", quantity }, { "unit_price", unitPrice },
                { "purchase_price", purchasePrice } } } },
        { "client_id", 0 }, { "client_name", "" }, { "client_telephone", "" },
        { "paid_amount", "0" }, { "discount", "0" } };
}

// Collects the "name" of each object in a JSON array and sorts the names. The checks below can
// then compare sets of articles whatever order the server returns them in.
std::vector<std::string> names(const nlohmann::json &products)
{
    std::vector<std::string> list;
    for (const nlohmann::json &p : products)
        list.push_back(p.at("name").get<std::string>());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

class TestServerTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuationCountsCompleteArticlesOnly();
    void missingPricesAreCompletedFromHistory();
    void duplicatesAreMergedIntoTheOldest();
    void exportGivesAWorkbook();
    void exportRefusals_data();
    void exportRefusals();
    void logoUpload();
    void logoRefusals_data();
    void logoRefusals();
    void toolsAreForManagersOfTheirShop();
};

void TestServerTools::valuationCountsCompleteArticlesOnly()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    api.addProduct(shop.shopId, "Complet", 150000, 100000, 4);
    // A sale price of zero is enough to exclude the article, even though its purchase price and
    // stock are known.
    api.addProduct(shop.shopId, "Vente à zéro", 0, 50000, 10);
    api.addProduct(shop.shopId, "Sans prix", std::nullopt, std::nullopt, 3);
    api.addProduct(shop.shopId, "Vendu à découvert", 200000, 150000, -2);
    api.addProduct(shop.shopId, "Livraison", 100000, std::nullopt, 0, "service");

    const Reply reply
        = api.get("/api/shop/" + std::to_string(shop.shopId) + "/valuation", shop.managerToken);
    QCOMPARE(reply.status, 200);
    const nlohmann::json &v = reply.json.at("valuation");
    QCOMPARE(v.at("stock_sale_value").get<std::string>(), std::string("6000.00"));
    QCOMPARE(v.at("stock_purchase_value").get<std::string>(), std::string("4000.00"));
    QCOMPARE(v.at("potential_profit").get<std::string>(), std::string("2000.00"));
    QCOMPARE(v.at("total_products_included").get<int>(), 2);
    QCOMPARE(v.at("total_products_excluded").get<int>(), 2);
    // The excluded list is compared by sorted name only. Its entries must still carry an images
    // array, as product entries elsewhere do.
    QVERIFY(names(v.at("excluded_products"))
        == std::vector<std::string>({ "Sans prix", "Vente à zéro" }));
    QVERIFY(v.at("excluded_products").at(0).at("images").is_array());
}

void TestServerTools::missingPricesAreCompletedFromHistory()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // Farine has no sale price. Two sales a minute apart, at 650 then 700, are recorded below, and
    // the later 700.00 is the price expected afterwards.
    const std::int64_t soldBefore = api.addProduct(shop.shopId, "Farine", std::nullopt, 55000, 9);
    // Thé's purchase price of 0 is treated as missing. It is filled from the 720 unit price of the
    // purchase recorded below.
    const std::int64_t boughtBefore = api.addProduct(shop.shopId, "Thé", 90000, 0, 9);
    // Café lacks a purchase price, which is filled from the purchase_price of 2300 carried on its
    // sale line.
    const std::int64_t lineCost = api.addProduct(shop.shopId, "Café", 280000, std::nullopt, 9);
    // Miel's only sale is cancelled before the scan, so no sale price is taken from it and Miel
    // stays in missing_sale_only with a null price.
    const std::int64_t canceledOnly = api.addProduct(shop.shopId, "Miel", std::nullopt, 1000, 9);
    api.addProduct(shop.shopId, "Inconnu", std::nullopt, std::nullopt, 1);
    // Photocopie, a service with neither price, is reported only as missing its sale price.
    // Impression, a service with a sale price, counts among the seven scanned but appears in no
    // list.
    api.addProduct(shop.shopId, "Photocopie", std::nullopt, std::nullopt, 0, "service");
    api.addProduct(shop.shopId, "Impression", 25000, std::nullopt, 0, "service");

    const std::string token = shop.managerToken;
    api.post("/api/transactions", token, sale(shop.shopId, "sale", soldBefore, 1, 650, 550));
    // Advancing the fixture clock places Farine's second sale strictly after the first, so the
    // later price is well defined.
    api.clock().advanceSeconds(60);
    api.post("/api/transactions", token, sale(shop.shopId, "sale", soldBefore, 1, 700, 550));
    api.post("/api/transactions", token, sale(shop.shopId, "purchase", boughtBefore, 5, 720, 0));
    api.post("/api/transactions", token, sale(shop.shopId, "sale", lineCost, 1, 2800, 2300));
    const Reply canceled
        = api.post("/api/transactions", token, sale(shop.shopId, "sale", canceledOnly, 1, 900, 10));
    api.put("/api/transactions/"
            + std::to_string(canceled.json.at("transaction").at("id").get<int>()) + "/cancel",
        token, nlohmann::json::object());

    // The form carries only shop_id, and dry_run comes back false, so the fixes are written rather
    // than only reported.
    const Reply reply = api.postForm(
        "/api/products/fix-missing-prices", token, { { "shop_id", std::to_string(shop.shopId) } });
    QCOMPARE(reply.status, 200);
    const nlohmann::json &r = reply.json;
    QVERIFY(r.at("message").is_string());
    QCOMPARE(r.at("dry_run").get<bool>(), false);
    QCOMPARE(r.at("total_products_scanned").get<int>(), 7);
    // Of the 7 articles scanned, 3 are fixed automatically and 3 are left for manual work;
    // Impression is in neither count.
    QCOMPARE(r.at("fixed_automatically").get<int>(), 3);
    QCOMPARE(r.at("needs_manual_fix").get<int>(), 3);
    QVERIFY(names(r.at("fixed")) == std::vector<std::string>({ "Café", "Farine", "Thé" }));
    QVERIFY(names(r.at("missing_both")) == std::vector<std::string>({ "Inconnu" }));
    QVERIFY(names(r.at("missing_sale_only")) == std::vector<std::string>({ "Miel", "Photocopie" }));
    QVERIFY(r.at("missing_purchase_only").empty());

    // Reads the catalogue back, indexed by name, to confirm that the reported fixes were actually
    // stored.
    const Reply list = api.get("/api/products/" + std::to_string(shop.shopId), token);
    std::map<std::string, nlohmann::json> byName;
    for (const nlohmann::json &p : list.json)
        byName[p.at("name").get<std::string>()] = p;
    QCOMPARE(byName["Farine"].at("sale_price").get<std::string>(), std::string("700.00"));
    QCOMPARE(byName["Thé"].at("purchase_price").get<std::string>(), std::string("720.00"));
    QCOMPARE(byName["Café"].at("purchase_price").get<std::string>(), std::string("2300.00"));
    QVERIFY(byName["Miel"].at("sale_price").is_null());
}

void TestServerTools::duplicatesAreMergedIntoTheOldest()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    // Clock advances between creations make "Savon" the oldest of three names that differ only in
    // case and surrounding spaces. All three are expected to form a single group, kept under the
    // oldest id.
    const std::int64_t oldest = api.addProduct(shop.shopId, "Savon", 30000, std::nullopt, 5);
    api.clock().advanceSeconds(60);
    const std::int64_t second = api.addProduct(shop.shopId, " savon ", 30000, 20000, 3);
    api.clock().advanceSeconds(60);
    const std::int64_t third = api.addProduct(shop.shopId, "SAVON", std::nullopt, std::nullopt, 2);
    api.addProduct(shop.shopId, "Riz", 100000, 80000, 7);
    const std::string token = shop.managerToken;
    // The kept article and one duplicate each get an image. The merge must then gather both images
    // while leaving exactly one marked primary.
    for (const std::int64_t id : { oldest, second }) {
        QCOMPARE(api.postMultipart("/api/products/addImages", token,
                        { { "productId", std::to_string(id), "", "" },
                            { "media[]", pngBytes(), "a.png", "" } })
                     .status,
            200);
    }
    // One unit is sold from the second duplicate, leaving it 2 in stock. That sale's line must
    // afterwards point at the kept id.
    const Reply sold
        = api.post("/api/transactions", token, sale(shop.shopId, "sale", second, 1, 300, 200));
    const std::int64_t saleId = sold.json.at("transaction").at("id").get<std::int64_t>();

    const Reply reply = api.postForm(
        "/api/products/fix-duplicates", token, { { "shop_id", std::to_string(shop.shopId) } });
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.json.at("groups_found").get<int>(), 1);
    QCOMPARE(reply.json.at("dry_run").get<bool>(), false);
    QVERIFY(reply.json.at("errors").empty());
    const nlohmann::json &group = reply.json.at("report").at(0);
    QCOMPARE(group.at("kept_id").get<std::int64_t>(), oldest);
    QVERIFY(group.at("deleted_ids") == nlohmann::json({ second, third }));
    QCOMPARE(group.at("merged_stock_total").get<int>(), 9); // 5 + (3 − 1 sold) + 2
    QCOMPARE(group.at("name").get<std::string>(), std::string("Savon"));

    const Reply list = api.get("/api/products/" + std::to_string(shop.shopId), token);
    QCOMPARE(list.json.size(), std::size_t(2));
    // Only Riz and the merged Savon remain, and the kept Savon is expected in second position of
    // the list.
    const nlohmann::json &kept = list.json.at(1);
    QCOMPARE(kept.at("id").get<std::int64_t>(), oldest);
    QCOMPARE(kept.at("stock_quantity").get<int>(), 9);
    // The kept article had no purchase price of its own. It takes 200.00 from the second
    // duplicate.
    QCOMPARE(kept.at("purchase_price").get<std::string>(), std::string("200.00"));
    QCOMPARE(kept.at("images").size(), std::size_t(2));
    int primaries = 0;
    for (const nlohmann::json &image : kept.at("images"))
        primaries += image.at("is_primary").get<int>();
    QCOMPARE(primaries, 1);
    const Reply saleList = api.get("/api/transactions/" + std::to_string(shop.shopId), token);
    const nlohmann::json &line = saleList.json.at("transactions").at("data").at(0);
    QCOMPARE(line.at("id").get<std::int64_t>(), saleId);
    QCOMPARE(
        line.at("transaction_details").at(0).at("product").at("id").get<std::int64_t>(), oldest);

    // A second run on the merged catalogue finds no group and reports nothing further.
    const Reply again = api.postForm(
        "/api/products/fix-duplicates", token, { { "shop_id", std::to_string(shop.shopId) } });
    QCOMPARE(again.json.at("groups_found").get<int>(), 0);
    QVERIFY(again.json.at("report").empty());
}

void TestServerTools::exportGivesAWorkbook()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::int64_t p = api.addProduct(shop.shopId, "Savon", 50000, 40000, 100);
    // The sale is recorded with the cashier token, while the export is read with the manager
    // token.
    api.post("/api/transactions", shop.cashierToken, sale(shop.shopId, "sale", p, 2, 500, 400));
    // Query dates are written day/month/year, while the file name checked below uses
    // year-month-day for the same span.
    const Reply reply = api.get("/api/shop/" + std::to_string(shop.shopId)
            + "/transactions/export?start_date=01/01/2026&end_date=31/03/2026",
        shop.managerToken);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType,
        std::string("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    QVERIFY(reply.body.rfind("PK\x03\x04", 0) == 0); // an .xlsx is a zip
    // The same request is repeated through the fixture's httplib client, whose result exposes
    // response headers, so Content-Disposition can be read.
    const auto result
        = api.client().Get(("/api/shop/" + std::to_string(shop.shopId)
                               + "/transactions/export?start_date=01/01/2026&end_date=31/03/2026")
                               .c_str(),
            httplib::Headers { { "Authorization", "Bearer " + shop.managerToken } });
    QCOMPARE(result->get_header_value("Content-Disposition"),
        std::string("attachment; filename=\"bilan_activite_2026-01-01_2026-03-31.xlsx\""));
}

// Every row must be refused with 422 and a message. The rows cover a missing end_date, day 32, an
// end before the start, and a span of more than ten years (2000 to 2026).
void TestServerTools::exportRefusals_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("missing end") << u"start_date=01/01/2026"_s;
    QTest::newRow("unreadable start") << u"start_date=32/01/2026&end_date=01/02/2026"_s;
    QTest::newRow("end before start") << u"start_date=01/03/2026&end_date=01/02/2026"_s;
    QTest::newRow("over ten years") << u"start_date=01/01/2000&end_date=01/02/2026"_s;
}

void TestServerTools::exportRefusals()
{
    QFETCH(QString, query);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const Reply reply = api.get(
        "/api/shop/" + std::to_string(shop.shopId) + "/transactions/export?" + query.toStdString(),
        shop.managerToken);
    QCOMPARE(reply.status, 422);
    QVERIFY(!reply.json.at("message").get<std::string>().empty());
}

void TestServerTools::logoUpload()
{
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    const std::string shopId = std::to_string(shop.shopId);
    // Uploaded logos are expected as files under storageDir/logos, which the replacement check
    // below counts.
    const QDir logos(api.storageDir() + u"/logos"_s);

    const Reply first = api.postMultipart("/api/shop/addLogoOrCachet", shop.managerToken,
        { { "shopId", shopId, "", "" }, { "logo", jpegBytes(2000), "logo.jpg", "" } });
    QCOMPARE(first.status, 200);
    QVERIFY(first.json.at("message").is_string());
    // The logo URL is read back with the cashier token, so other accounts of the shop see the
    // manager's upload.
    const std::string url
        = api.get("/api/shop", shop.cashierToken).json.at("shop").at("logo").get<std::string>();
    QVERIFY(url.rfind("/storage/logos/", 0) == 0);
    // The stored file is fetched at its /storage/logos/ URL and served with the JPEG type of the
    // upload.
    const auto served = api.client().Get(url.c_str());
    QCOMPARE(served->status, 200);
    QCOMPARE(served->get_header_value("Content-Type"), std::string("image/jpeg"));

    // A new logo replaces the old file.
    QCOMPARE(api.postMultipart("/api/shop/addLogoOrCachet", shop.managerToken,
                    { { "shopId", shopId, "", "" }, { "logo", pngBytes(), "l.png", "" } })
                 .status,
        200);
    // After the PNG upload only one file is left, and the old URL answers 404, so the earlier file
    // is removed rather than kept beside the new one.
    QCOMPARE(logos.entryList(QDir::Files).size(), 1);
    QCOMPARE(api.client().Get(url.c_str())->status, 404);
}

void TestServerTools::logoRefusals_data()
{
    // The rows cover a form with only shopId, text declared as image/gif, and a JPEG of 10 × 1024
    // × 1024 + 1 bytes, one byte over the limit.
    QTest::addColumn<QString>("kind");
    QTest::newRow("no file") << u"none"_s;
    QTest::newRow("not a picture") << u"text"_s;
    QTest::newRow("one byte above 10 MiB") << u"big"_s;
}

void TestServerTools::logoRefusals()
{
    QFETCH(QString, kind);
    ApiFixture api;
    const ShopAccounts shop = api.addShop("a");
    httplib::MultipartFormDataItems form { { "shopId", std::to_string(shop.shopId), "", "" } };
    if (kind == u"text"_s)
        form.push_back({ "logo", "GIF? non, du texte", "logo.gif", "image/gif" });
    if (kind == u"big"_s)
        form.push_back({ "logo", jpegBytes(10 * 1024 * 1024 + 1), "logo.jpg", "" });
    const Reply reply = api.postMultipart("/api/shop/addLogoOrCachet", shop.managerToken, form);
    // Each refusal answers 400 with an error text. It leaves the shop's logo null and writes no
    // file into the logos directory.
    QCOMPARE(reply.status, 400);
    QVERIFY(!reply.json.at("error").get<std::string>().empty());
    QVERIFY(api.get("/api/shop", shop.managerToken).json.at("shop").at("logo").is_null());
    QCOMPARE(QDir(api.storageDir() + u"/logos"_s).entryList(QDir::Files).size(), 0);
}

void TestServerTools::toolsAreForManagersOfTheirShop()
{
    ApiFixture api;
    const ShopAccounts mine = api.addShop("a");
    const ShopAccounts other = api.addShop("b");
    const std::string myShop = std::to_string(mine.shopId);
    const std::string otherShop = std::to_string(other.shopId);
    // Two names differing only in case form a duplicate group in the other shop. If a refused
    // merge had run there anyway, the final count would drop below two.
    api.addProduct(other.shopId, "Savon", std::nullopt, 100, 1);
    api.addProduct(other.shopId, "savon", std::nullopt, 100, 1);
    const std::string exportQuery
        = "/transactions/export?start_date=01/01/2026&end_date=31/01/2026";

    {
        // The cashier token is refused with 403 by every tool, even for its own shop.
        const std::string &token = mine.cashierToken;
        QCOMPARE(api.get("/api/shop/" + myShop + "/valuation", token).status, 403);
        QCOMPARE(api.get("/api/shop/" + myShop + exportQuery, token).status, 403);
        QCOMPARE(api.postForm("/api/products/fix-missing-prices", token, { { "shop_id", myShop } })
                     .status,
            403);
        QCOMPARE(
            api.postForm("/api/products/fix-duplicates", token, { { "shop_id", myShop } }).status,
            403);
        QCOMPARE(api.postMultipart("/api/shop/addLogoOrCachet", token,
                        { { "shopId", myShop, "", "" }, { "logo", pngBytes(), "l.png", "" } })
                     .status,
            403);
    }
    // A manager is refused with 403 by every tool when the shop is not their own.
    const std::string token = mine.managerToken;
    QCOMPARE(api.get("/api/shop/" + otherShop + "/valuation", token).status, 403);
    QCOMPARE(api.get("/api/shop/" + otherShop + exportQuery, token).status, 403);
    QCOMPARE(
        api.postForm("/api/products/fix-duplicates", token, { { "shop_id", otherShop } }).status,
        403);
    QCOMPARE(api.postForm("/api/products/fix-missing-prices", token, { { "shop_id", otherShop } })
                 .status,
        403);
    QCOMPARE(api.postMultipart("/api/shop/addLogoOrCachet", token,
                    { { "shopId", otherShop, "", "" }, { "logo", pngBytes(), "l.png", "" } })
                 .status,
        403);
    // Their duplicates are still there.
    QCOMPARE(api.get("/api/products/" + otherShop, other.managerToken).json.size(), std::size_t(2));
}

QTEST_GUILESS_MAIN(TestServerTools)
#include "tst_server_tools.moc"
