// The product edit sheet and the product update filling every editing screen shares: what the
// sheet shows when it opens, what it refuses, and the request the edited texts make.

#include "screen_rig.h"
#include "support/await_task.h"
#include "views/product/product_edit_sheet.h"
#include "views/product/product_update.h"
#include "views/widgets/field_decoration.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using ScreenTest::bytes;
using Json = nlohmann::json;

namespace
{

// Rice in the "Céréales" category, sold 1500 and bought "900.00", 40 in stock.
Json riceJson()
{
    // The sale price is a JSON number and the purchase price a string. prefill shows each as
    // received, while the update body rewrites both with one decimal.
    return { { "id", 5 }, { "name", "Riz parfumé" }, { "description", "Sac de 25 kg" },
        { "sale_price", 1500 }, { "purchase_price", "900.00" }, { "type", "product" },
        { "stock_quantity", 40 }, { "shop_id", 3 },
        { "category", { { "id", 8 }, { "name", "Céréales" }, { "description", nullptr } } } };
}

Product product(const Json &json)
{
    return Product::fromJson(json);
}

// The field is found by its decoration's label. This returns null for an unknown label or a
// non-QLineEdit editor, and callers dereference the result directly.
QLineEdit *editor(const ProductEditSheet *sheet, const QString &label)
{
    for (auto *field : sheet->findChildren<FieldDecoration *>()) {
        if (field->label() == label)
            return qobject_cast<QLineEdit *>(field->editor());
    }
    return nullptr;
}

// The sentinel text makes a mistyped label fail the comparison instead of passing as an empty
// error.
QString errorUnder(const ProductEditSheet *sheet, const QString &label)
{
    for (auto *field : sheet->findChildren<FieldDecoration *>()) {
        if (field->label() == label)
            return field->errorText();
    }
    return u"<no such field>"_s;
}

void retype(QLineEdit *edit, const QString &text)
{
    // insert() goes through the same path as typing; keyClicks cannot type accented letters.
    edit->selectAll();
    edit->insert(text);
}

// This order is shared by prefill's expected texts and by the per-field error check in
// emptyFieldsAreRefused.
const QStringList labels { u"Catégorie"_s, u"Nom du produit"_s, u"Description du produit"_s,
    u"Prix d'achat"_s, u"Prix de vente"_s, u"Quantité en stock"_s };

} // namespace

class TestProductEditSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    void prefill_data();
    void prefill();
    void emptyFieldsAreRefused_data();
    void emptyFieldsAreRefused();
    void updateRequest_data();
    void updateRequest();
};

// In "nothing set", a null category leaves the category, name and description empty. Null prices
// and an absent stock are shown as the text "null".
void TestProductEditSheet::prefill_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("texts"); // in the order of `labels`

    QTest::newRow("complete") << bytes(riceJson())
                              << QStringList { u"Céréales"_s, u"Riz parfumé"_s, u"Sac de 25 kg"_s,
                                     u"900.00"_s, u"1500"_s, u"40"_s };
    QTest::newRow("nothing set") << QByteArray(
        R"({"id":6,"sale_price":null,"purchase_price":null,"category":null})")
                                 << QStringList { QString(), QString(), QString(), u"null"_s,
                                        u"null"_s, u"null"_s };
}

void TestProductEditSheet::prefill()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, texts);

    // The sheet is built on its own from a Product with no rig, since prefilling needs no server.
    ProductEditSheet sheet(product(Json::parse(json.toStdString())));
    QStringList shown;
    for (const QString &label : labels)
        shown << editor(&sheet, label)->text();
    QCOMPARE(shown, texts);
    QVERIFY(editor(&sheet, u"Catégorie"_s)->isReadOnly());
}

// Description is the only field allowed to be empty, so its row expects a save. The category is
// removed in the JSON, because its field is read-only and cannot be cleared.
void TestProductEditSheet::emptyFieldsAreRefused_data()
{
    QTest::addColumn<QString>("emptied"); // the field left empty; "Catégorie": no category
    QTest::addColumn<QString>("message"); // empty: the sheet asks to save

    QTest::newRow("no category") << u"Catégorie"_s << u"Sélectionnez une catégorie"_s;
    QTest::newRow("name") << u"Nom du produit"_s << u"Quel nom"_s;
    QTest::newRow("description") << u"Description du produit"_s << QString();
    QTest::newRow("purchase price") << u"Prix d'achat"_s << u"Le prix d'achat"_s;
    QTest::newRow("sale price") << u"Prix de vente"_s << u"Le prix de vente"_s;
    QTest::newRow("stock") << u"Quantité en stock"_s << u"Ajouter la quantité même si c'est 0"_s;
}

void TestProductEditSheet::emptyFieldsAreRefused()
{
    QFETCH(QString, emptied);
    QFETCH(QString, message);

    Json json = riceJson();
    if (emptied == u"Catégorie"_s)
        json["category"] = nullptr;
    ProductEditSheet sheet(product(json));
    if (emptied != u"Catégorie"_s)
        editor(&sheet, emptied)->clear();
    QSignalSpy saves(&sheet, &ProductEditSheet::saveRequested);

    // The first QPushButton child found is taken as the save button.
    sheet.findChild<QPushButton *>()->click();

    // A refused sheet emits no saveRequested. For the description row, the check below expects no
    // message under any field.
    QCOMPARE(saves.size(), message.isEmpty() ? 1 : 0);
    // Every field other than the emptied one must show no error, so only that field is flagged.
    for (const QString &label : labels)
        QCOMPARE(errorUnder(&sheet, label), label == emptied ? message : QString());
}

// Bodies are compared as exact bytes, so key order and number format count. Untouched rice sends
// "1500" as "1500.0" and "900.00" as "900.0". Spaces around the name and stock are dropped.
// Letters and the comma in "12,5" become "0.0" or "0". Null or "null" prices become "0.0", and an
// absent type becomes "null".
void TestProductEditSheet::updateRequest_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("typed"); // label=text pairs typed over the prefill
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");

    const QByteArray rice = bytes(riceJson());
    QTest::newRow("untouched")
        << rice << QStringList() << u"/api/products/5"_s
        << QByteArray(R"({"category_id":"8","name":"Riz parfumé","description":"Sac de 25 kg",)"
                      R"("sale_price":"1500.0","purchase_price":"900.0","stock_quantity":"40",)"
                      R"("type":"product"})");
    QTest::newRow("trimmed name, stock with a space, decimal price")
        << rice
        << QStringList { u"Nom du produit=  Riz brisé "_s, u"Quantité en stock=12 "_s,
               u"Prix de vente=1250.5"_s }
        << u"/api/products/5"_s
        << QByteArray(R"({"category_id":"8","name":"Riz brisé","description":"Sac de 25 kg",)"
                      R"("sale_price":"1250.5","purchase_price":"900.0","stock_quantity":"12",)"
                      R"("type":"product"})");
    QTest::newRow("letters in stock and prices")
        << rice
        << QStringList { u"Quantité en stock=douze"_s, u"Prix d'achat=abc"_s,
               u"Prix de vente=12,5"_s }
        << u"/api/products/5"_s
        << QByteArray(R"({"category_id":"8","name":"Riz parfumé","description":"Sac de 25 kg",)"
                      R"("sale_price":"0.0","purchase_price":"0.0","stock_quantity":"0",)"
                      R"("type":"product"})");
    QTest::newRow("unset prices and type left as they are")
        << QByteArray(R"({"id":6,"name":"Savon","sale_price":null,"purchase_price":"null",)"
                      R"("stock_quantity":3,"category":{"id":2,"name":"Hygiène"}})")
        << QStringList() << u"/api/products/6"_s
        << QByteArray(R"({"category_id":"2","name":"Savon","description":"",)"
                      R"("sale_price":"0.0","purchase_price":"0.0","stock_quantity":"3",)"
                      R"("type":"null"})");
}

void TestProductEditSheet::updateRequest()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, typed);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);

    ScreenTest::Rig rig;
    rig.serve("PUT", path, 200,
        bytes({ { "message", "Produit mis à jour" }, { "product", riceJson() } }));
    ProductEditSheet sheet(product(Json::parse(json.toStdString())));
    // Each entry is split at its first '='. "Nom du produit=  Riz brisé " retypes that field with
    // "  Riz brisé " and keeps the spaces the body must lose.
    for (const QString &pair : typed) {
        const qsizetype at = pair.indexOf(u'=');
        retype(editor(&sheet, pair.left(at)), pair.mid(at + 1));
    }
    QSignalSpy saves(&sheet, &ProductEditSheet::saveRequested);
    sheet.findChild<QPushButton *>()->click();
    // The sheet must accept the texts before the update is sent with them.
    QCOMPARE(saves.size(), 1);

    // awaitTask runs the update to completion. The message is read from the served answer, and the
    // sent body is then read from the server's last request.
    const ApiResponse<Product> answer
        = awaitTask(sendProductUpdate(rig.app.context, sheet.product(), sheet.texts()));
    QCOMPARE(answer.error, std::nullopt);
    QCOMPARE(answer.messageText(), u"Produit mis à jour"_s);
    const RecordedRequest sent = rig.server.lastRequest();
    QCOMPARE(sent.method, u"PUT"_s);
    QCOMPARE(sent.path, path);
    QCOMPARE(sent.body, body);
}

QTEST_MAIN(TestProductEditSheet)
#include "tst_product_edit_sheet.moc"
