// The sale screen's product grid: the stock check on each tap with its three answers, the stock
// sheet that only raises stock, the cart quantity shown on the cells, the search, and the
// manager's "Produit" button.

#include "ajout_vente_rig.h"
#include "core/text_forms.h"
#include "views/actions/sale_product_delegate.h"
#include "views/actions/sale_title_bar.h"
#include "views/actions/stock_sheet.h"
#include "views/app_colors.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace SaleTest;

namespace
{

// Riz parfumé: 5 in stock; Huile: no known stock; Maïs and RIZ local: plenty.
Json catalogue()
{
    // "Riz parfumé" and "RIZ local" differ in case; the search test expects both to match "Riz".
    // Huile has a null stock.
    return Json::array({ product(1, "Riz parfumé", 5), product(2, "Huile", nullptr),
        product(3, "Maïs", 40), product(4, "RIZ local", 40) });
}

// The PUT answer always reports the given stock, whatever was typed. The "letters filtered" row
// checks only the request body.
QByteArray updatedProduct(int stock)
{
    Json updated = product(1, "Riz parfumé", stock);
    return ScreenTest::bytes({ { "product", updated }, { "message", "Produit mis à jour" } });
}

// Gives the quantity of the first cart line with that id, or 0 when the product is not in the
// cart.
double quantityOf(CartNotifier &cart, qint64 id)
{
    for (const CartItem &line : cart.state().items) {
        if (line.id == id)
            return line.quantity;
    }
    return 0;
}

} // namespace

class TestAjoutVenteViewStock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    void tapsWithinStockAddAtOnce();
    void shortStockAsks_data();
    void shortStockAsks();
    void productWithoutStockAsksAtFirstTap();
    void longTextShowsInFull();
    void stockSheetOnlyRaises_data();
    void stockSheetOnlyRaises();
    void failedStockUpdateKeepsTheSheet();
    void cellsShowWholeCartUnits_data();
    void cellsShowWholeCartUnits();
    void searchNarrowsTheGridNotTheCart();
    void gridHasThreeColumns();
    void productButtonForManagersOnly_data();
    void productButtonForManagersOnly();
};

void TestAjoutVenteViewStock::tapsWithinStockAddAtOnce()
{
    SaleRig sale(catalogue());
    QVERIFY(sale.open());
    // Reports any break of the item-model contract in the grid's model as a QtTest failure while
    // the taps change it.
    QAbstractItemModelTester tester(
        sale.view->productArea()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Five taps on a stock of 5 stay within stock, so no dialog opens and each tap adds one unit.
    for (int tap = 0; tap < 5; ++tap)
        sale.tap(u"Riz parfumé"_s);
    QVERIFY(!sale.dialog());
    QCOMPARE(sale.cart().state().itemCount(), 1);
    QCOMPARE(quantityOf(sale.cart(), 1), 5.0);
    const CartItem &line = sale.cart().state().items.first();
    QCOMPARE(line.unitPrice, 200.0);
    QCOMPARE(line.purchasePrice, 150.0);
    // Quantities and prices in the cart table show one decimal: 5 as "5.0".
    QCOMPARE(sale.fieldText(0, CartLinesModel::Field::quantity), u"5.0"_s);
    QCOMPARE(sale.fieldText(0, CartLinesModel::Field::unitPrice), u"200.0"_s);
}

void TestAjoutVenteViewStock::shortStockAsks_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<bool>("sheetOpen");
    // The cart already holds 5 of a stock of 5, so the tap asks for 6. Only "Valider quand même"
    // takes it to 6; "Ajuster le stock" opens the stock sheet instead of adding.
    QTest::newRow("valider quand même") << u"Valider quand même"_s << 6.0 << false;
    QTest::newRow("annuler") << u"Annuler"_s << 5.0 << false;
    QTest::newRow("ajuster le stock") << u"Ajuster le stock"_s << 5.0 << true;
}

void TestAjoutVenteViewStock::shortStockAsks()
{
    QFETCH(QString, choice);
    QFETCH(double, quantity);
    QFETCH(bool, sheetOpen);
    SaleRig sale(catalogue());
    // Five units are preloaded so the first tap on the grid already exceeds the stock.
    sale.cart().addItem(1, u"Riz parfumé"_s, 150, 200);
    sale.cart().updateQuantity(1, 5);
    QVERIFY(sale.open());

    sale.tap(u"Riz parfumé"_s);
    QTRY_VERIFY(sale.dialog());
    QCOMPARE(sale.dialog()->titleText(), u"Stock insuffisant"_s);
    // The stock is shown as an integer ("5") but the requested quantity with a decimal ("6.0").
    QCOMPARE(sale.dialog()->text(),
        u"Le produit \"Riz parfumé\" n'est plus disponible en stock.\n\nStock actuel : 5\n"
        "Quantité demandée : 6.0"_s);
    sale.answer(choice);
    QTRY_VERIFY(!sale.dialog());
    QTRY_COMPARE(bool(sale.view->stockSheet()), sheetOpen);
    QTRY_COMPARE(quantityOf(sale.cart(), 1), quantity);
    QCOMPARE(sale.fieldText(0, CartLinesModel::Field::quantity), TextForms::numberText(quantity));
}

void TestAjoutVenteViewStock::productWithoutStockAsksAtFirstTap()
{
    SaleRig sale(catalogue());
    QVERIFY(sale.open());
    // A null stock counts as 0, so even the first tap asks, and the cart stays empty until the
    // user confirms.
    sale.tap(u"Huile"_s);
    QTRY_VERIFY(sale.dialog());
    QVERIFY(sale.dialog()->text().endsWith(u"Stock actuel : 0\nQuantité demandée : 1.0"_s));
    QVERIFY(sale.cart().state().isEmpty());
    sale.answer(u"Valider quand même"_s);
    QTRY_COMPARE(quantityOf(sale.cart(), 2), 1.0);
}

void TestAjoutVenteViewStock::longTextShowsInFull()
{
    SaleRig sale(Json::array({ product(9,
        "Concentré de tomate double concentration en boîte de 400 g, carton de douze", 0) }));
    QVERIFY(sale.open());
    sale.tap(u"Concentré de tomate double concentration en boîte de 400 g, carton de douze"_s);
    QTRY_VERIFY(sale.dialog());
    SaleChoiceDialog *dialog = sale.dialog();
    QLabel *text = nullptr;
    // Finds the label that holds the dialog's message by matching its text.
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->text() == dialog->text())
            text = label;
    }
    QVERIFY(text);
    // heightForWidth gives the height that the wrapped text needs at the label's width. A label at
    // least that tall cuts no line.
    QTRY_VERIFY(text->height() >= text->heightForWidth(text->width()));
    // Narrowed (as on a small screen), the dialog grows taller rather than cut the text.
    dialog->resize(dialog->minimumSizeHint().width(), dialog->height());
    QTRY_VERIFY(text->height() >= text->heightForWidth(text->width()));
    sale.answer(u"Annuler"_s);
}

void TestAjoutVenteViewStock::stockSheetOnlyRaises_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("error");
    // The current stock is 5. Only values above it are sent; 3, 5 and 0 are refused without an
    // error text, and an empty field shows one.
    QTest::newRow("raised to 8") << u"8"_s << true << QString();
    QTest::newRow("lowered to 3") << u"3"_s << false << QString();
    QTest::newRow("same stock") << u"5"_s << false << QString();
    QTest::newRow("zero") << u"0"_s << false << QString();
    QTest::newRow("emptied") << QString() << false << u"Ajoutez la quantité"_s;
    // Letters are dropped as they are typed, so "1x2" reaches the field as 12, which is above 5
    // and is sent.
    QTest::newRow("letters filtered") << u"1x2"_s << true << QString(); // 12
}

void TestAjoutVenteViewStock::stockSheetOnlyRaises()
{
    QFETCH(QString, typed);
    QFETCH(bool, sent);
    QFETCH(QString, error);
    SaleRig sale(catalogue());
    sale.rig.serve("PUT", u"/api/products/1"_s, 200, updatedProduct(8));
    sale.cart().addItem(1, u"Riz parfumé"_s, 150, 200);
    sale.cart().updateQuantity(1, 5);
    QVERIFY(sale.open());
    const CartState before = sale.cart().state();
    // A successful update must reload the catalogue exactly once more than this count.
    const int catalogueLoads = sale.rig.requestsTo(productsPath).size();

    sale.tap(u"Riz parfumé"_s);
    QTRY_VERIFY(sale.dialog());
    sale.answer(u"Ajuster le stock"_s);
    QTRY_VERIFY(sale.view->stockSheet() && sale.view->stockSheet()->isVisible());
    QPointer<StockSheet> sheet = sale.view->stockSheet();
    // The sheet opens with the product's current stock, 5.
    QCOMPARE(sheet->stockField()->text(), u"5"_s);
    sheet->stockField()->selectAll();
    QTest::keyClick(sheet->stockField(), Qt::Key_Backspace);
    QTest::keyClicks(sheet->stockField(), typed);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);

    if (!sent) {
        QTest::qWait(0);
        QVERIFY(sale.rig.requestsTo(u"/api/products/1"_s).isEmpty());
        // A refused value leaves the sheet open, with the error text that the row expects.
        QVERIFY(sheet && sheet->isOpen());
        QCOMPARE(sheet->errorText(), error);
        return;
    }
    // The sheet may be deleted once it closes, which the QPointer shows as null.
    QTRY_VERIFY(sheet.isNull() || !sheet->isOpen());
    const QList<RecordedRequest> updates = sale.rig.requestsTo(u"/api/products/1"_s);
    QCOMPARE(updates.size(), 1);
    const Json body = Json::parse(updates.first().body.toStdString());
    // The stock goes out as a string, and the product's other fields are sent again: category 7,
    // the name, and both prices as strings with one decimal.
    QCOMPARE(jsonText(body.at("stock_quantity")), jsonText(Json(typed == u"8"_s ? "8" : "12")));
    QCOMPARE(jsonText(body.at("category_id")), jsonText(Json("7")));
    QCOMPARE(jsonText(body.at("name")), jsonText(Json("Riz parfumé")));
    QCOMPARE(jsonText(body.at("sale_price")), jsonText(Json("200.0")));
    QCOMPARE(jsonText(body.at("purchase_price")), jsonText(Json("150.0")));
    QTRY_COMPARE(sale.rig.requestsTo(productsPath).size(), catalogueLoads + 1);
    QCOMPARE(sale.rig.noticeText(), u"Produit mis à jour"_s);
    // Raising the stock does not add the unit that was asked for; the cart stays at 5.
    QCOMPARE(sale.cart().state(), before);
}

void TestAjoutVenteViewStock::failedStockUpdateKeepsTheSheet()
{
    SaleRig sale(catalogue());
    sale.rig.serve("PUT", u"/api/products/1"_s, 401, "{}");
    QVERIFY(sale.open());
    // Opens the sheet directly for the first catalogue product, without the stock dialog.
    sale.view->openStockSheet(productProvider(sale.rig.scope).state().value().first());
    QTRY_VERIFY(sale.view->stockSheet());
    QPointer<StockSheet> sheet = sale.view->stockSheet();
    sheet->stockField()->setText(u"9"_s);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // The saving state is set as soon as Save is clicked, before the 401 answer arrives.
    QVERIFY(sale.view->isSaving());
    QTRY_COMPARE(sale.rig.noticeText(), u"Autorisation requière"_s);
    QCOMPARE(sale.rig.notice()->textColour(), AppColors::noticeRed);
    QVERIFY(!sale.view->isSaving());
    // After the failure the sheet stays open and Save is enabled again, so the user can retry.
    QVERIFY(sheet && sheet->isOpen());
    QVERIFY(sheet->saveButton()->isEnabled());
}

void TestAjoutVenteViewStock::cellsShowWholeCartUnits_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<int>("disc"); // 0: no disc, teal circle
    QTest::newRow("nothing") << 0.0 << 0;
    // Only whole units count: 0.25 shows no disc and 2.5 shows 2.
    QTest::newRow("a quarter") << 0.25 << 0;
    QTest::newRow("one") << 1.0 << 1;
    QTest::newRow("two and a half") << 2.5 << 2;
}

void TestAjoutVenteViewStock::cellsShowWholeCartUnits()
{
    QFETCH(double, quantity);
    QFETCH(int, disc);
    SaleRig sale(catalogue());
    QVERIFY(sale.open());
    // The cart is touched only for a positive quantity, so the "nothing" row starts with an empty
    // cart.
    if (quantity > 0) {
        sale.cart().addItem(3, u"Maïs"_s, 100, 150);
        sale.cart().updateQuantity(3, quantity);
    }
    SaleProductDelegate *delegate = sale.view->productArea()->delegate();
    QCOMPARE(delegate->wholeCartQuantity(3), disc);
    // Product 4 was never added, so its count stays 0 whatever Maïs holds.
    QCOMPARE(delegate->wholeCartQuantity(4), 0); // another product shows nothing

    // The cell as painted: the disc's orange shows only with a whole unit in the cart.
    const QModelIndex cell = sale.cellOf(u"Maïs"_s);
    const QRect rect = sale.grid()->visualRect(cell);
    // Paints the viewport onto a white image to sample the real colour inside the cell.
    QImage image(sale.grid()->viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    sale.grid()->viewport()->render(&image);
    const QRect discBox = delegate->discRect(rect);
    // The pixel sampled is a third of the disc's height below its centre. It must be the orange
    // exactly when disc > 0.
    const QColor centre = image.pixelColor(discBox.center() + QPoint(0, discBox.height() / 3));
    QCOMPARE(centre == QColor(0xFF, 0x98, 0x00), disc > 0);
}

void TestAjoutVenteViewStock::gridHasThreeColumns()
{
    SaleRig sale(catalogue());
    QVERIFY(sale.open());
    QListView *grid = sale.grid();
    // Whatever the window's width, three cells share a row and the fourth starts the next one.
    for (int width = 500; width < 506; ++width) {
        sale.rig.window()->resize(width, 900);
        QTest::qWait(0);
        QList<QRect> cells;
        // Reads the rectangles of the first four cells.
        for (int row = 0; row < 4; ++row)
            cells << grid->visualRect(grid->model()->index(row, 0));
        QCOMPARE(cells[1].top(), cells[0].top());
        QCOMPARE(cells[2].top(), cells[0].top());
        QVERIFY(cells[1].left() > cells[0].left() && cells[2].left() > cells[1].left());
        QCOMPARE(cells[3].left(), cells[0].left());
        QVERIFY(cells[3].top() > cells[0].top());
    }
}

void TestAjoutVenteViewStock::searchNarrowsTheGridNotTheCart()
{
    SaleRig sale(catalogue());
    sale.cart().addItem(3, u"Maïs"_s, 100, 150);
    QVERIFY(sale.open());
    SaleTitleBar *bar = sale.view->titleBar();
    QTest::mouseClick(bar->searchButton(), Qt::LeftButton);
    QVERIFY(bar->isSearching());
    QTRY_VERIFY(bar->searchField()->hasFocus());
    // The match ignores case: "Riz" keeps both rice products in catalogue order, and the cart's
    // Maïs line stays.
    QTest::keyClicks(bar->searchField(), u"Riz"_s);
    const ProductListModel *model = sale.view->productArea()->model();
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row).data(ProductListModel::NameRole).toString();
    QCOMPARE(shown, QStringList({ u"Riz parfumé"_s, u"RIZ local"_s }));
    QCOMPARE(sale.cart().state().itemCount(), 1);

    // keyClicks appends, so the field now reads "Rizxyz", which matches nothing.
    QTest::keyClicks(bar->searchField(), u"xyz"_s);
    QVERIFY(sale.view->productArea()->emptyLabel()->isVisible());
    QCOMPARE(sale.view->productArea()->emptyLabel()->text(), u"Aucun produit trouvé"_s);

    // While searching, the same button closes the search, clears the field and brings back all 4
    // products.
    QTest::mouseClick(bar->searchButton(), Qt::LeftButton); // the red cross
    QVERIFY(!bar->isSearching());
    QCOMPARE(bar->searchField()->text(), QString());
    QCOMPARE(model->rowCount(), 4);
}

void TestAjoutVenteViewStock::productButtonForManagersOnly_data()
{
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<bool>("shown");
    // The two role strings differ in case: "gestionnaire" shows the button and "Caissier" hides
    // it.
    QTest::newRow("manager") << QByteArray("gestionnaire") << true;
    QTest::newRow("cashier") << QByteArray("Caissier") << false;
}

void TestAjoutVenteViewStock::productButtonForManagersOnly()
{
    QFETCH(QByteArray, role);
    QFETCH(bool, shown);
    SaleRig sale(catalogue(), role.constData());
    QVERIFY(sale.open());
    QPushButton *button = sale.view->titleBar()->addProductButton();
    QTRY_COMPARE(button->isVisible(), shown);
    if (!shown)
        return;
    QTest::mouseClick(button, Qt::LeftButton);
    // The button only shows a notice, and the sale screen stays on top.
    QCOMPARE(sale.rig.noticeText(), u"Bientôt disponible"_s);
    QCOMPARE(sale.rig.navigator.current(), sale.view.data());
}

QTEST_MAIN(TestAjoutVenteViewStock)
#include "tst_ajout_vente_view_stock.moc"
