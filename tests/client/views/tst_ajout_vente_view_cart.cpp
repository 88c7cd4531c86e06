// The sale screen's cart: the rules of the quantity and unit-price fields, the amounts they
// refresh, taking units off and removing lines, "Vider", the title's badge and the leave dialog,
// and a stored sale loaded into the cart.

#include "ajout_vente_rig.h"
#include "views/actions/paid_switch.h"
#include "views/actions/sale_title_bar.h"
#include "views/actions/sale_totals.h"
#include "views/actions/total_field.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace SaleTest;
using Field = CartLinesModel::Field;

namespace
{

// Three products with stock 50 and sale prices 500, 1000 and 250; the totals below follow from
// these, e.g. one unit each of the first two makes 1500.0.
Json catalogue()
{
    return Json::array({ product(1, "Riz parfumé", 50, "500"), product(2, "Huile", 50, "1000"),
        product(3, "Sucre", 50, "250") });
}

QString totalText(const SaleRig &sale)
{
    return sale.view->totals()->totalField()->text();
}

QString amountToPayText(const SaleRig &sale)
{
    return sale.view->totals()->amountToPayText();
}

// Opens the screen with lines of products 1, 2... (one unit each, at their catalogue price).
void openWithLines(SaleRig &sale, int lines)
{
    // The screen must show the catalogue before any cell can be tapped.
    QVERIFY(sale.open());
    const QStringList names { u"Riz parfumé"_s, u"Huile"_s, u"Sucre"_s };
    // Each name is tapped once, so lines can be at most 3 and every line has quantity 1.
    for (int line = 0; line < lines; ++line)
        sale.tap(names.at(line));
    // itemCount counts lines, not units.
    QCOMPARE(sale.cart().state().itemCount(), lines);
}

// One line of 2.5 units of Sucre at 300 instead of its catalogue 250, so its total is 2.5 × 300 =
// 750, plus a discount of 50 and the given payment status.
Transaction saleOnRecord(const char *status)
{
    const Json line = { { "id", 9 }, { "transaction_id", 42 }, { "quantity", "2.5" },
        { "unit_price", "300.00" }, { "purchase_price", "200.00" },
        { "product", product(3, "Sucre", 50, "250") } };
    return Transaction::fromJson({ { "id", 42 }, { "type", "sale" }, { "payment_status", status },
        { "total_amount", "750.00" }, { "discount", "50.00" },
        { "transaction_details", Json::array({ line }) } });
}

} // namespace

class TestAjoutVenteViewCart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the compiled "assets" resources for this test binary.
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    void lineFields_data();
    void lineFields();
    void discountGoesWhenLinesChange();
    void paidSwitch();
    void takeOneAndRemove();
    void clearCart_data();
    void clearCart();
    void badgeAndLeave_data();
    void badgeAndLeave();
    void emptyCartLeavesAtOnce();
    void storedSale_data();
    void storedSale();
};

// Typed text counts before Enter when it reads as a valid value: "1/4" gives 0.25 and a total of
// 500 × 0.25 = 125.0; zero or a negative quantity leaves the value at 1, and Enter then puts "1"
// back in the field; a negative price with Enter becomes 0 and the total 0.0; "abc" keeps 500 and
// its text even after Enter.
void TestAjoutVenteViewCart::lineFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<double>("value"); // the line's quantity or unit price afterwards
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("total");
    const int quantity = int(Field::quantity);
    const int price = int(Field::unitPrice);
    QTest::newRow("a quarter") << quantity << u"1/4"_s << false << 0.25 << u"1/4"_s << u"125.0"_s;
    QTest::newRow("decimal") << quantity << u"2.5"_s << true << 2.5 << u"2.5"_s << u"1250.0"_s;
    QTest::newRow("zero waits") << quantity << u"0"_s << false << 1.0 << u"0"_s << u"500.0"_s;
    QTest::newRow("zero then enter") << quantity << u"0"_s << true << 1.0 << u"1"_s << u"500.0"_s;
    QTest::newRow("negative then enter")
        << quantity << u"-2"_s << true << 1.0 << u"1"_s << u"500.0"_s;
    QTest::newRow("cleared") << quantity << QString() << false << 1.0 << QString() << u"500.0"_s;
    QTest::newRow("price") << price << u"750"_s << false << 750.0 << u"750"_s << u"750.0"_s;
    QTest::newRow("negative price waits")
        << price << u"-5"_s << false << 500.0 << u"-5"_s << u"500.0"_s;
    QTest::newRow("negative price enter") << price << u"-5"_s << true << 0.0 << u"0"_s << u"0.0"_s;
    QTest::newRow("unreadable price")
        << price << u"abc"_s << true << 500.0 << u"abc"_s << u"500.0"_s;
}

void TestAjoutVenteViewCart::lineFields()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(bool, complete);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QFETCH(QString, total);
    SaleRig sale(catalogue());
    openWithLines(sale, 1);
    // Checks that the lines model keeps its signals consistent during the edit, failing the test
    // through QtTest otherwise.
    QAbstractItemModelTester tester(
        sale.lines()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Null when clicking the field opened no editor.
    QPointer<QLineEdit> editor = sale.type(0, Field(field), typed, complete);
    QVERIFY(editor);
    const CartItem line = sale.cart().state().items.first();
    // Only the typed field of the line is compared.
    QCOMPARE(Field(field) == Field::quantity ? line.quantity : line.unitPrice, value);
    QCOMPARE(sale.fieldText(0, Field(field)), shown);
    QCOMPARE(totalText(sale), total);
    // No amount to pay was typed, so it equals the total.
    QCOMPARE(amountToPayText(sale), total);
    // Enter ends the entry and takes the focus away; otherwise the field is still being typed in.
    QTRY_COMPARE(editor.isNull() || !editor->isVisible(), complete);
    if (!complete)
        QCOMPARE(editor->text(), shown);
}

// 500 + 1000 makes 1500; an amount to pay of 1300 is typed, then the first line goes to 2 units,
// giving 2 × 500 + 1000 = 2000, and both the amount to pay and the paid amount return to that
// total, dropping the 1300.
void TestAjoutVenteViewCart::discountGoesWhenLinesChange()
{
    SaleRig sale(catalogue());
    openWithLines(sale, 2);
    TotalField *toPay = sale.view->totals()->amountToPayField();
    toPay->lineEdit()->selectAll();
    QTest::keyClicks(toPay->lineEdit(), u"1300"_s);
    QCOMPARE(sale.cart().state().totalAmountToPaid, 1300.0);
    QCOMPARE(sale.view->totals()->paidText(), u"1300"_s);
    QCOMPARE(totalText(sale), u"1500.0"_s);

    // No Enter: the change applies while the field is still being typed in.
    sale.type(0, Field::quantity, u"2"_s, false);
    QCOMPARE(totalText(sale), u"2000.0"_s);
    QCOMPARE(amountToPayText(sale), u"2000.0"_s);
    QCOMPARE(sale.view->totals()->paidText(), u"2000.0"_s);
}

// The switch starts on with the whole 500.0 paid; off shows 0.0 paid while the amount to pay stays
// 500, and an amount typed while off shows as paid (450) only once the switch is back on.
void TestAjoutVenteViewCart::paidSwitch()
{
    SaleRig sale(catalogue());
    openWithLines(sale, 1);
    PaidSwitch *paid = sale.view->totals()->paidSwitch();
    QVERIFY(paid->isChecked());
    QCOMPARE(sale.view->totals()->paidText(), u"500.0"_s);
    QTest::mouseClick(paid, Qt::LeftButton);
    QVERIFY(!sale.cart().state().isPaid);
    QCOMPARE(sale.view->totals()->paidText(), u"0.0"_s);
    QCOMPARE(sale.cart().state().totalAmountToPaid, 500.0);

    TotalField *toPay = sale.view->totals()->amountToPayField();
    toPay->lineEdit()->selectAll();
    QTest::keyClicks(toPay->lineEdit(), u"450"_s);
    QCOMPARE(sale.view->totals()->paidText(), u"0.0"_s);
    QTest::mouseClick(paid, Qt::LeftButton);
    QVERIFY(sale.cart().state().isPaid);
    QCOMPARE(sale.view->totals()->paidText(), u"450"_s);
}

void TestAjoutVenteViewCart::takeOneAndRemove()
{
    SaleRig sale(catalogue());
    openWithLines(sale, 2);
    sale.tap(u"Riz parfumé"_s);
    CartLinesModel *model = sale.view->cartSection()->model();
    // where turns a line's rectangle into the rectangle of one of its buttons, as laid out by the
    // delegate.
    const auto click = [&](int row, QRect (*where)(const QRect &)) {
        const QRect line = sale.lines()->visualRect(model->index(row));
        QTest::mouseClick(sale.lines()->viewport(), Qt::LeftButton, {}, where(line).center());
    };

    click(0, &CartLineDelegate::takeOneRect);
    QCOMPARE(sale.cart().state().items.first().quantity, 1.0);
    QCOMPARE(sale.fieldText(0, Field::quantity), u"1.0"_s);
    // Taking the last unit drops the line: 2 lines become 1.
    click(0, &CartLineDelegate::takeOneRect);
    QCOMPARE(sale.cart().state().itemCount(), 1);
    QVERIFY(model->hasFields(1)); // kept for when the product comes back

    // Unlike taking the last unit, removing a line drops its kept fields too, checked here for
    // product 2, the line that was left.
    click(0, &CartLineDelegate::removeRect);
    QVERIFY(sale.cart().state().isEmpty());
    QVERIFY(!model->hasFields(2));
    // An empty cart shows the empty label, disables saving and totals 0.0.
    QCOMPARE(sale.view->cartSection()->currentBody(), sale.view->cartSection()->emptyLabel());
    QVERIFY(!sale.view->saveButton()->isEnabled());
    QCOMPARE(totalText(sale), u"0.0"_s);
}

void TestAjoutVenteViewCart::clearCart_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("vider") << u"Vider"_s << true;
    QTest::newRow("annuler") << u"Annuler"_s << false;
}

// Both answers close the dialog; "Annuler" leaves the cart state equal to what it was, totals
// 1500.0, and the clear button still shown.
void TestAjoutVenteViewCart::clearCart()
{
    QFETCH(QString, choice);
    QFETCH(bool, cleared);
    SaleRig sale(catalogue());
    openWithLines(sale, 2);
    const CartState before = sale.cart().state();
    QTest::mouseClick(sale.view->cartSection()->clearButton(), Qt::LeftButton);
    QTRY_VERIFY(sale.dialog());
    QCOMPARE(sale.dialog()->titleText(), u"Vider le panier ?"_s);
    QCOMPARE(sale.dialog()->text(), u"Cette action supprimera tous les produits sélectionnés."_s);
    sale.answer(choice);
    QTRY_VERIFY(!sale.dialog());
    QCOMPARE(sale.cart().state().isEmpty(), cleared);
    QCOMPARE(sale.view->cartSection()->model()->hasFields(1), !cleared);
    QCOMPARE(totalText(sale), cleared ? u"0.0"_s : u"1500.0"_s);
    QCOMPARE(sale.view->totals()->paidText(), cleared ? u"0.0"_s : u"1500.0"_s);
    // The clear button hides once the cart is empty.
    QCOMPARE(sale.view->cartSection()->clearButton()->isVisible(), !cleared);
    if (!cleared)
        QCOMPARE(sale.cart().state(), before);
}

void TestAjoutVenteViewCart::badgeAndLeave_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<bool>("left");
    // The badge is singular for one line, plural from two.
    QTest::newRow("one line, stay") << 1 << u"Rester"_s << u"1 article"_s << false;
    QTest::newRow("two lines, leave") << 2 << u"Quitter quand même"_s << u"2 articles"_s << true;
    QTest::newRow("three lines, leave") << 3 << u"Quitter quand même"_s << u"3 articles"_s << true;
}

void TestAjoutVenteViewCart::badgeAndLeave()
{
    QFETCH(int, lines);
    QFETCH(QString, choice);
    QFETCH(QString, badge);
    QFETCH(bool, left);
    SaleRig sale(catalogue());
    openWithLines(sale, lines);
    sale.type(0, Field::quantity, u"3"_s, true); // the badge counts lines, not units
    QLabel *shown = sale.view->titleBar()->badge();
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->text(), badge);

    QTest::mouseClick(sale.view->titleBar()->backButton(), Qt::LeftButton);
    QTRY_VERIFY(sale.dialog());
    QCOMPARE(sale.dialog()->titleText(), u"Panier non vide"_s);
    QCOMPARE(sale.dialog()->text(),
        u"Vous avez "_s + badge
            + u" dans votre panier.\n\nVotre sélection sera conservée si vous revenez sur cette "
              "page."_s);
    const CartState before = sale.cart().state();
    sale.answer(choice);
    // Leaving may delete the view or only stop showing it, so either counts as left.
    QTRY_COMPARE(sale.view.isNull() || !sale.rig.navigator.isShown(sale.view), left);
    // Neither answer changes the cart.
    QCOMPARE(sale.cart().state(), before);
    if (!left)
        return;
    // Coming back finds the same lines and their fields.
    QVERIFY(sale.open());
    // The cart lives in the rig's scope and outlives the screen, so reopening finds the same
    // lines, with the quantity typed as "3" now shown as "3.0".
    QCOMPARE(sale.view->cartSection()->model()->rowCount(), lines);
    QCOMPARE(sale.fieldText(0, Field::quantity), u"3.0"_s);
    QCOMPARE(sale.view->titleBar()->badge()->text(), badge);
}

// With an empty cart the badge is hidden and going back gives no dialog.
void TestAjoutVenteViewCart::emptyCartLeavesAtOnce()
{
    SaleRig sale(catalogue());
    QVERIFY(sale.open());
    QVERIFY(!sale.view->titleBar()->badge()->isVisible());
    QTest::mouseClick(sale.view->titleBar()->backButton(), Qt::LeftButton);
    QTRY_VERIFY(sale.view.isNull() || !sale.rig.navigator.isShown(sale.view));
    QVERIFY(!sale.dialog());
}

void TestAjoutVenteViewCart::storedSale_data()
{
    QTest::addColumn<bool>("saleInProgress");
    QTest::newRow("empty cart") << false;
    QTest::newRow("a new sale in progress") << true;
}

// A stored sale loads only into an empty cart; when a new sale is in progress the stored one is
// not loaded, so its single line stays "Riz parfumé" and stays paid.
void TestAjoutVenteViewCart::storedSale()
{
    QFETCH(bool, saleInProgress);
    SaleRig sale(catalogue());
    if (saleInProgress)
        sale.cart().addItem(1, u"Riz parfumé"_s, 150, 500);
    QVERIFY(sale.open(saleOnRecord("partial")));

    const CartState &cart = sale.cart().state();
    // Either way the cart ends up with one line.
    QCOMPARE(cart.itemCount(), 1);
    if (saleInProgress) {
        QCOMPARE(cart.items.first().name, u"Riz parfumé"_s);
        QVERIFY(cart.isPaid);
        return;
    }
    const CartItem &line = cart.items.first();
    // Otherwise the line takes the stored quantity and prices, not the catalogue's 250.
    QCOMPARE(line.id, 3);
    QCOMPARE(line.name, u"Sucre"_s);
    QCOMPARE(line.quantity, 2.5);
    QCOMPARE(line.unitPrice, 300.0);
    QCOMPARE(line.purchasePrice, 200.0);
    // The "partial" status loads as not paid.
    QVERIFY(!cart.isPaid);
    // The stored discount is not loaded: the whole total is to pay, nothing marked paid.
    QCOMPARE(amountToPayText(sale), u"750.0"_s);
    QCOMPARE(sale.view->totals()->paidText(), u"0.0"_s);
    QVERIFY(!sale.view->totals()->paidSwitch()->isChecked());
    // The fields show the loaded values, the price as "300.0".
    QCOMPARE(sale.fieldText(0, Field::quantity), u"2.5"_s);
    QCOMPARE(sale.fieldText(0, Field::unitPrice), u"300.0"_s);
}

// QTEST_MAIN rather than the GUI-less main used by the service tests, since the screen needs
// widgets.
QTEST_MAIN(TestAjoutVenteViewCart)
#include "tst_ajout_vente_view_cart.moc"
