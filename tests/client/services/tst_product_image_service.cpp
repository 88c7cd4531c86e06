// Adding and deleting product pictures: the requests and how each answer is reported.

#include "client/services/service_fixture.h"
#include "services/product/product_image_service.h"

using namespace Qt::StringLiterals;
using namespace ServiceTest;

namespace
{

// Renders images as id, productId and imageUrl joined by " | "; imageUrl is filled from the
// answer's media_url key, as the "add 200" row shows.
QString describeImages(const QList<ProductImage> &images)
{
    QStringList rows;
    for (const ProductImage &image : images)
        rows.append(u"%1 %2 %3"_s.arg(image.id.value_or(-1))
                        .arg(image.productId.value_or(-1))
                        .arg(image.imageUrl.value_or(u"-"_s)));
    return rows.join(u" | "_s);
}

const QMap<QString, Call> calls = {
    { u"creatProductImages"_s,
        { "POST", u"/api/products/addImages"_s,
            [](Fixture &fixture) {
                // fixture.file makes the files whose names and contents then appear in the
                // multipart body; they are given in this order and expected in the same order.
                const QStringList files = { fixture.file(u"face.png"_s, "PNG-face"),
                    fixture.file(u"dos.jpg"_s, "JPEG-dos") };
                return outcomeOf(
                    awaitTask(creatProductImages(fixture.context(), 31, files)), describeImages);
            } } },
    { u"deleteProductImage"_s,
        { "DELETE", u"/api/products/images/88"_s,
            [](Fixture &fixture) {
                // The image id 88 goes only into the DELETE path, and no body is sent.
                return outcomeOf(awaitTask(deleteProductImage(fixture.context(), 88)),
                    [](std::monostate) { return u"?"_s; });
            } } },
};

} // namespace

class ProductImageServiceTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Fixture> m_fixture;

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void requests_data()
    {
        // Each expected multipart line gives the field name, then for a file its name and content
        // type in brackets, then the content; both files go under media[] as
        // application/octet-stream whatever their extension.
        addRequestColumns();
        // "productId" and "shopId" in camel case, unlike the product creation's "shop_id".
        QTest::newRow("creatProductImages")
            << u"creatProductImages"_s << QString() << HeaderSet::multipart
            << "media[][face.png; application/octet-stream]=PNG-face\n"
               "media[][dos.jpg; application/octet-stream]=JPEG-dos\n"
               "productId=31\n"
               "shopId=7"_ba;
        QTest::newRow("deleteProductImage")
            << u"deleteProductImage"_s << QString() << HeaderSet::reading << QByteArray();
    }
    void requests() { verifyRequest(*m_fixture, calls); }

    void statuses_data()
    {
        addStatusColumns();
        const QString connection = ServiceTexts::connectionError();
        const QString generic = ServiceTexts::generic();
        const QString unauthorized = ServiceTexts::unauthorized();
        const QString add = u"creatProductImages"_s;
        const QString remove = u"deleteProductImage"_s;

        // is_primary given as 1 or 0 is accepted, while true in a later row fails the whole answer
        // with the connection text; is_primary itself is not shown.
        QTest::newRow("add 200")
            << add << 200
            << R"({"images":[{"id":88,"product_id":31,"media_url":"/storage/p/88.png","is_primary":1},{"id":89,"product_id":31,"media_url":"/storage/p/89.jpg","is_primary":0}],"message":"Images ajoutées"})"_ba
            << success(
                   u"88 31 /storage/p/88.png | 89 31 /storage/p/89.jpg"_s, u"Images ajoutées"_s);
        // A 200 without an images key fails with the connection text.
        QTest::newRow("add 200 without images")
            << add << 200 << R"({"message":"ok"})"_ba << failure(connection);
        QTest::newRow("add 200 is_primary as boolean")
            << add << 200 << R"({"images":[{"id":88,"is_primary":true}]})"_ba
            << failure(connection);
        // Adding refuses a 201 with the generic text, gives the unauthorized text on 401, and does
        // not read the 404's error.
        QTest::newRow("add 201") << add << 201 << R"({"images":[]})"_ba << failure(generic);
        QTest::newRow("add 401") << add << 401 << "{}"_ba << failure(unauthorized);
        QTest::newRow("add 404 not read")
            << add << 404 << R"({"error":"Produit introuvable"})"_ba << failure(generic);

        QTest::newRow("delete 200") << remove << 200 << R"({"message":"Image supprimée"})"_ba
                                    << success(u"-"_s, u"Image supprimée"_s);
        // Deleting, by contrast, shows the 404's error and a 422 errors text, while errors given
        // as a field map yields the connection text.
        QTest::newRow("delete 404 gives error")
            << remove << 404 << R"({"error":"Image introuvable"})"_ba
            << failure(u"Image introuvable"_s);
        QTest::newRow("delete 422 errors as text")
            << remove << 422 << R"({"errors":"Image principale"})"_ba
            << failure(u"Image principale"_s);
        QTest::newRow("delete 422 errors as a map")
            << remove << 422 << R"({"errors":{"id":["Invalide"]}})"_ba << failure(connection);
        QTest::newRow("delete 401") << remove << 401 << "{}"_ba << failure(unauthorized);
        // A 204 with an empty body is refused with the generic text, since only 200 succeeds.
        QTest::newRow("delete 204") << remove << 204 << ""_ba << failure(generic);
    }
    void statuses() { verifyStatus(*m_fixture, calls); }
};

QTEST_GUILESS_MAIN(ProductImageServiceTest)
#include "tst_product_image_service.moc"
