// Listing, creating and updating products: the requests and how each answer is reported.

#include "client/services/service_fixture.h"
#include "services/product/product_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

// Shows id, name, sale and purchase price joined by a slash, then stock or "-". The prices are
// strings, so 1500.00 keeps its zeros, and a null or missing price shows the text null, as the
// first getProducts row expects.
QString describeProduct(const Product &product)
{
    return u"%1 %2 %3/%4 %5"_s.arg(product.id.value_or(-1))
        .arg(product.name.value_or(u"-"_s), product.price, product.purchasePrice,
            product.stock ? QString::number(*product.stock) : u"-"_s);
}

QString describeProducts(const QList<Product> &products)
{
    QStringList rows;
    for (const Product &product : products)
        rows.append(describeProduct(product));
    return rows.join(u" | "_s);
}

// The 7 in the list path and the shop_id in the creation body are not arguments, so they come from
// the fixture's context.
const QMap<QString, Call> calls = {
    { u"getProducts"_s,
        { "GET", u"/api/products/7"_s,
            [](Fixture &fixture) {
                return outcomeOf(awaitTask(getProducts(fixture.context())), describeProducts);
            } } },
    { u"creatProduct"_s,
        { "POST", u"/api/products"_s,
            [](Fixture &fixture) {
                // Chosen in this order: the second file must stay second.
                const QStringList files = { fixture.file(u"riz.jpg"_s, "JPEG-riz"),
                    fixture.file(u"mil.heic"_s, "HEIC-mil") };
                // The arguments in order are category 4, name, description, type "product", stock
                // 12, the two files, sale price 1500 and purchase price 1250.5. The body shows
                // them as category_id=4, stock_quantity=12, sale_price=1500.0 and
                // purchase_price=1250.5.
                return outcomeOf(awaitTask(creatProduct(fixture.context(), 4, u"Riz brisé"_s,
                                     u"Sac de 5 kg"_s, u"product"_s, 12, files, 1500, 1250.5)),
                    describeProduct);
            } } },
    { u"updateProducts"_s,
        { "PUT", u"/api/products/31"_s,
            [](Fixture &fixture) {
                // Product 31 goes into the path; then come category 4, name, description, type
                // "null", stock 12, sale price 0 and purchase price 0.25, which the JSON body
                // sends as the strings "4", "12", "0.0" and "0.25".
                return outcomeOf(awaitTask(updateProducts(fixture.context(), 31, 4, u"Riz brisé"_s,
                                     u"Sac & 5 kg"_s, u"null"_s, 12, 0, 0.25)),
                    describeProduct);
            } } },
};

} // namespace

class ProductServiceTest : public QObject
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
        QTest::newRow("getProducts")
            << u"getProducts"_s << QString() << HeaderSet::reading << QByteArray();
        // The creation is multipart with the files under media[], and its expected lines are
        // listed in field-name order.
        QTest::newRow("creatProduct") << u"creatProduct"_s << QString() << HeaderSet::multipart
                                      << "category_id=4\n"
                                         "description=Sac de 5 kg\n"
                                         "media[][riz.jpg; application/octet-stream]=JPEG-riz\n"
                                         "media[][mil.heic; application/octet-stream]=HEIC-mil\n"
                                         "name=Riz brisé\n"
                                         "purchase_price=1250.5\n"
                                         "sale_price=1500.0\n"
                                         "shop_id=7\n"
                                         "stock_quantity=12\n"
                                         "type=product"_ba;
        // The update sends JSON with every value as a string and "&" left as it is, under headers
        // without Accept.
        QTest::newRow("updateProducts")
            << u"updateProducts"_s << QString() << HeaderSet::jsonWithoutAccept
            << R"({"category_id":"4","name":"Riz brisé","description":"Sac & 5 kg","sale_price":"0.0","purchase_price":"0.25","stock_quantity":"12","type":"null"})"_ba;
    }
    void requests() { verifyRequest(*m_fixture, calls); }

    void statuses_data()
    {
        addStatusColumns();
        const QString connection = ServiceTexts::connectionError();
        const QString generic = ServiceTexts::generic();
        const QString unauthorized = ServiceTexts::unauthorized();
        const QByteArray created
            = R"({"product":{"id":31,"name":"Riz brisé","sale_price":"1500.00","purchase_price":1250.5,"stock_quantity":12},"message":"Produit enregistré"})";

        // The list is a bare array kept in the server's order; the number 1200 for purchase_price
        // is shown as 1200, and the element lacking stock shows "-".
        QTest::newRow("getProducts 200 in the server's order")
            << u"getProducts"_s << 200
            << R"([{"id":31,"name":"Riz","sale_price":"1500.00","purchase_price":1200,"stock_quantity":12},{"id":32,"name":"Mil","sale_price":null}])"_ba
            << success(u"31 Riz 1500.00/1200 12 | 32 Mil null/null -"_s);
        QTest::newRow("getProducts 200 empty")
            << u"getProducts"_s << 200 << "[]"_ba << success(u""_s);
        // An object instead of an array, or a single element whose name is a number, fails the
        // whole list with the connection text.
        QTest::newRow("getProducts 200 an object")
            << u"getProducts"_s << 200 << R"({"data":[]})"_ba << failure(connection);
        QTest::newRow("getProducts 200 one element of the wrong form")
            << u"getProducts"_s << 200 << R"([{"id":31},{"id":32,"name":5}])"_ba
            << failure(connection);
        QTest::newRow("getProducts 401")
            << u"getProducts"_s << 401 << "{}"_ba << failure(unauthorized);
        QTest::newRow("getProducts 500") << u"getProducts"_s << 500 << "{}"_ba << failure(generic);

        QTest::newRow("creatProduct 200")
            << u"creatProduct"_s << 200 << created
            << success(u"31 Riz brisé 1500.00/1250.5 12"_s, u"Produit enregistré"_s);
        // A 201 is refused with the generic text even when its body holds the stored product.
        QTest::newRow("creatProduct 201 even if stored")
            << u"creatProduct"_s << 201 << created << failure(generic);
        QTest::newRow("creatProduct 200 without product")
            << u"creatProduct"_s << 200 << R"({"message":"ok"})"_ba << failure(connection);
        // Creation does not read 422 errors and gives the generic text; the update reads the
        // message key on 400 and 404 but not on 422.
        QTest::newRow("creatProduct 422 not read")
            << u"creatProduct"_s << 422 << R"({"errors":{"name":["Requis"]}})"_ba
            << failure(generic);
        QTest::newRow("creatProduct 401")
            << u"creatProduct"_s << 401 << "{}"_ba << failure(unauthorized);

        QTest::newRow("updateProducts 200")
            << u"updateProducts"_s << 200 << created
            << success(u"31 Riz brisé 1500.00/1250.5 12"_s, u"Produit enregistré"_s);
        QTest::newRow("updateProducts 400 gives message")
            << u"updateProducts"_s << 400 << R"({"message":"Prix invalide"})"_ba
            << failure(u"Prix invalide"_s);
        QTest::newRow("updateProducts 404 gives message")
            << u"updateProducts"_s << 404 << R"({"message":"Produit introuvable"})"_ba
            << failure(u"Produit introuvable"_s);
        // On update, a 404 with only an error key falls back to the generic text, and a message
        // given as an object yields the connection text.
        QTest::newRow("updateProducts 404 without message")
            << u"updateProducts"_s << 404 << R"({"error":"Produit introuvable"})"_ba
            << failure(generic);
        QTest::newRow("updateProducts 404 message as object")
            << u"updateProducts"_s << 404 << R"({"message":{"id":["x"]}})"_ba
            << failure(connection);
        QTest::newRow("updateProducts 422 not read")
            << u"updateProducts"_s << 422 << R"({"message":"x"})"_ba << failure(generic);
        // A 401 gives the unauthorized text even when the body carries a message.
        QTest::newRow("updateProducts 401")
            << u"updateProducts"_s << 401 << R"({"message":"Unauthenticated."})"_ba
            << failure(unauthorized);
    }
    void statuses() { verifyStatus(*m_fixture, calls); }

    // The creation's answer is UTF-8 whatever charset the server names; the list follows it.
    void answerCharset_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("outcome");
        // The answer is labeled ISO-8859-1 while its bytes are UTF-8. é is two bytes in UTF-8,
        // which Latin-1 reads as Ã and ©, so the list shows brisÃ©, while the creation, decoding
        // as UTF-8, keeps brisé.
        QTest::newRow("creatProduct forces UTF-8")
            << u"creatProduct"_s << success(u"31 Riz brisé null/null -"_s, u"Créé"_s);
        QTest::newRow("getProducts obeys the charset")
            << u"getProducts"_s << success(u"31 Riz brisÃ© null/null -"_s);
    }
    void answerCharset()
    {
        QFETCH(QString, call);
        QFETCH(QString, outcome);
        // Creation expects the product inside a "product" key alongside a message, and the list
        // expects a bare array, so each call gets a body of its own form.
        const QByteArray body = call == u"creatProduct"_s
            ? R"({"product":{"id":31,"name":"Riz brisé"},"message":"Créé"})"_ba
            : R"([{"id":31,"name":"Riz brisé"}])"_ba;
        // The third value gives the answer's content type, here naming a charset other than the
        // one the bytes are written in.
        QCOMPARE(
            m_fixture->run(calls[call], { 200, body, "text/html; charset=ISO-8859-1" }), outcome);
    }
};

QTEST_GUILESS_MAIN(ProductServiceTest)
#include "tst_product_service.moc"
