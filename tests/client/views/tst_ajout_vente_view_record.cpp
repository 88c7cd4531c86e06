// Recording from the sale screen: the customer picker, the exact create request for a discount,
// the switch off and a partial payment, the lists reloaded after it, a typed new customer, the
// change of a stored sale, and what a refusal leaves in place.

#include "ajout_vente_rig.h"
#include "providers/dashboard_summary_provider.h"
#include "providers/transaction_provider.h"
#include "providers/transaction_unpaid_provider.h"
#include "views/actions/add_client_sheet.h"
#include "views/actions/clientele_view.h"
#include "views/actions/paid_switch.h"
#include "views/actions/sale_totals.h"
#include "views/actions/total_field.h"
#include "views/app_colors.h"
#include "views/transaction/transaction_detail_view.h"

#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace SaleTest;

namespace
{

// The six server routes for shop 3; loads() counts the four GET routes, and the two POST routes
// are read back with lastBody().
const QString clientsPath = u"/api/clients/3"_s;
const QString createPath = u"/api/transactions"_s;
const QString updatePath = u"/api/transactions/updateTransactions"_s;
const QString listPath = u"/api/transactions/3"_s;
const QString unpaidPath = u"/api/transactions/3/unpaid"_s;
const QString summaryPath = u"/api/transactions/3/summary"_s;

// The saved transaction the server sends back. Create and update answers differ only in this id,
// so a test can check which one the detail screen opened on.
Json recorded(int id)
{
    return { { "id", id }, { "type", "sale" }, { "payment_status", "partial" },
        { "total_amount", "200.00" }, { "discount", "20.00" },
        { "transaction_details", Json::array() }, { "payments", Json::array() } };
}

// The message given here becomes the screen's notice text, which the tests compare, for example
// "Vente enregistrée".
QByteArray savedAnswer(int id, const char *message)
{
    return ScreenTest::bytes({ { "transaction", recorded(id) }, { "message", message } });
}

// What the screen needs besides the catalogue; the lists a real session has already loaded.
struct RecordRig : SaleRig {
    // Kept as a member, so the handle lives as long as the rig; the two providers above are
    // created without keeping their return values.
    WatchHandle<DashboardSummaryHolder> home;

    // A single product, so one tap gives the one cart line that details() expects, at 200 with 150
    // as its purchase price.
    RecordRig()
        : SaleRig(Json::array({ product(1, "Riz parfumé", 50, "200", "150") }))
    {
        // The only customer, id 11. chooseFirstCustomer picks this row, so the create body carries
        // client_id 11 and this name and telephone.
        rig.serve("GET", clientsPath, 200,
            ScreenTest::bytes({ { "clients",
                Json::array({ { { "id", 11 }, { "shop_id", 3 }, { "name", "Awa Diop" },
                    { "telephone", "770001122" } } }) } }));
        // Create and update answer with different ids (77, 42) and messages, so each test can tell
        // which request the screen sent.
        rig.serve("POST", createPath, 200, savedAnswer(77, "Vente enregistrée"));
        rig.serve("POST", updatePath, 200, savedAnswer(42, "Vente modifiée"));
        rig.serve("GET", listPath, 200,
            ScreenTest::bytes(
                { { "transactions",
                      { { "data", Json::array() }, { "current_page", 1 }, { "last_page", 1 } } },
                    { "summary",
                        { { "total_sales", 0 }, { "total_purchases", 0 }, { "total_profit", 0 },
                            { "total_count", 0 } } } }));
        rig.serve("GET", unpaidPath, 200, ScreenTest::bytes({ { "transactions", Json::array() } }));
        rig.serve("GET", summaryPath, 200,
            ScreenTest::bytes(
                { { "today_sales", 0 }, { "today_purchases", 0 }, { "today_count", 0 } }));
        // These are created before open(), so any loads they cause happen before a test takes its
        // loads() snapshot, and the snapshot already counts them.
        transactionProvider(rig.scope);
        transactionUnpaidProvider(rig.scope);
        home = dashboardSummaryProvider(rig.scope);
    }

    // How many times each list was asked for so far.
    QList<int> loads() const
    {
        // The order is list, unpaid, customers, day's figures. The tests index this result as 0 to
        // 3 in that order.
        return { int(rig.requestsTo(listPath).size()), int(rig.requestsTo(unpaidPath).size()),
            int(rig.requestsTo(clientsPath).size()), int(rig.requestsTo(summaryPath).size()) };
    }

    // Uses real key events (select all, Backspace, then type) so the field reacts as it would to a
    // user's edit. An empty text only clears the field, as the "emptied" row needs.
    void setText(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Presses "Enregistrer la Vente" and waits for the customer picker's list.
    ClienteleView *pressSave()
    {
        QTest::mouseClick(view->saveButton(), Qt::LeftButton);
        ClienteleView *picker = nullptr;
        // Polls until the navigator shows a ClienteleView whose list body is up. On timeout this
        // returns nullptr, and every caller checks for that with QVERIFY.
        const bool shown = QTest::qWaitFor([&] {
            picker = qobject_cast<ClienteleView *>(rig.navigator.current());
            return picker && picker->currentBody() == picker->listView();
        });
        return shown ? picker : nullptr;
    }

    void chooseFirstCustomer(ClienteleView *picker)
    {
        QListView *list = picker->listView();
        // Clicks the centre of row 0's rectangle. This needs the list already shown and laid out,
        // which pressSave() waits for.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
            list->visualRect(list->model()->index(0, 0)).center());
    }

    Json lastBody(const QString &path) const
    {
        const QList<RecordedRequest> sent = rig.requestsTo(path);
        // Reads the latest request to the path. It gives a null Json when nothing was sent there.
        return sent.isEmpty() ? Json() : Json::parse(sent.last().body.toStdString());
    }
};

Json details()
{
    // The expected line after one tap: quantity 1 at 200 with cost 150, sent as numbers, while
    // shop_id and the amounts are sent as strings.
    return Json::array({ { { "product_id", 1 }, { "quantity", 1.0 }, { "unit_price", 200.0 },
        { "purchase_price", 150.0 } } });
}

} // namespace

class TestAjoutVenteViewRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    void newSale_data();
    void newSale();
    void pickerLeftWithoutChoice();
    void typedNewCustomer();
    void refusedSaleKeepsEverything();
    void storedSaleChange();
    void saveDisabledOnEmptyCart();
};

void TestAjoutVenteViewRecord::newSale_data()
{
    QTest::addColumn<QString>("toPay"); // typed in "Total à payer"; null: left as it is
    QTest::addColumn<bool>("switchOff");
    QTest::addColumn<QString>("paidTyped"); // null: left as the screen wrote it
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<bool>("unpaidReloaded");
    // With nothing typed, the paid amount follows the 200 total and the discount is 0.0.
    QTest::newRow("no discount") << QString() << false << QString() << u"200.0"_s << u"0.0"_s
                                 << false;
    // Typing 180 to pay on a 200 total gives a discount of 200 − 180 = 20.0, and the paid amount
    // follows at 180.0.
    QTest::newRow("discount") << u"180"_s << false << QString() << u"180.0"_s << u"20.0"_s << false;
    // With the switch off, paid drops to 0.0 while the discount stays 20.0. This is one of the two
    // rows that reload the unpaid list.
    QTest::newRow("switch off") << u"180"_s << true << QString() << u"0.0"_s << u"20.0"_s << true;
    // Paying 50 of 200 leaves the discount at 0.0 and reloads the unpaid list.
    QTest::newRow("partial payment")
        << QString() << false << u"50"_s << u"50.0"_s << u"0.0"_s << true;
    // Typing 250, above the 200 total, sends 250.0 paid and a discount of 0.0, not a negative one.
    QTest::newRow("above the total")
        << u"250"_s << false << QString() << u"250.0"_s << u"0.0"_s << false;
    // Clearing "Total à payer" sends 0.0 paid and the whole 200.0 as discount, yet the unpaid list
    // is not reloaded.
    QTest::newRow("emptied") << u""_s << false << QString() << u"0.0"_s << u"200.0"_s << false;
}

void TestAjoutVenteViewRecord::newSale()
{
    QFETCH(QString, toPay);
    QFETCH(bool, switchOff);
    QFETCH(QString, paidTyped);
    QFETCH(QString, paid);
    QFETCH(QString, discount);
    QFETCH(bool, unpaidReloaded);
    RecordRig sale;
    QVERIFY(sale.open());
    sale.tap(u"Riz parfumé"_s);
    SaleTotals *totals = sale.view->totals();
    if (!toPay.isNull())
        sale.setText(totals->amountToPayField()->lineEdit(), toPay);
    if (switchOff)
        QTest::mouseClick(totals->paidSwitch(), Qt::LeftButton);
    if (!paidTyped.isNull())
        sale.setText(totals->paidField(), paidTyped);
    // The snapshot is taken only after settle(), so loads from opening and typing fall into before
    // and are not counted against the save.
    QVERIFY(sale.rig.settle());
    const QList<int> before = sale.loads();

    ClienteleView *picker = sale.pressSave();
    QVERIFY(picker);
    sale.chooseFirstCustomer(picker);
    QTRY_VERIFY(qobject_cast<TransactionDetailView *>(sale.rig.navigator.current()));
    // The detail screen follows the reloaded list for the recorded id, so later payments show.
    const auto *detail = qobject_cast<TransactionDetailView *>(sale.rig.navigator.current());
    // 77 is the id in the create answer, not one chosen by the screen.
    QCOMPARE(detail->transactionId(), 77);
    QVERIFY(detail->followsList());

    // total_amount is 200.0 in every row; only discount and paid_amount change with the row.
    const Json expected = { { "shop_id", "3" }, { "total_amount", "200.0" },
        { "discount", discount.toStdString() }, { "paid_amount", paid.toStdString() },
        { "transaction_type", "sale" }, { "details", details() }, { "client_id", 11 },
        { "client_name", "Awa Diop" }, { "client_telephone", "770001122" } };
    // Comparing the whole body also catches extra or missing keys, not just wrong values.
    QCOMPARE(jsonText(sale.lastBody(createPath)), jsonText(expected));
    // Choosing a customer sends exactly one create request.
    QCOMPARE(sale.rig.requestsTo(createPath).size(), 1);
    QVERIFY(sale.cart().state().isEmpty());
    QCOMPARE(sale.rig.noticeText(), u"Vente enregistrée"_s);
    QCOMPARE(sale.rig.notice()->textColour(), AppColors::noticeGreen);
    QCOMPARE(sale.rig.navigator.depth(), 2); // the detail screen took the sale screen's place
    QTRY_VERIFY(sale.rig.settle());
    // list, unpaid, customers, day's figures
    const QList<int> expectedLoads
        = { before[0] + 1, before[1] + (unpaidReloaded ? 1 : 0), before[2] + 1, before[3] + 1 };
    // The picker itself loaded the customers once; a chosen customer asks for no reload.
    QCOMPARE(sale.loads(), expectedLoads);
}

void TestAjoutVenteViewRecord::pickerLeftWithoutChoice()
{
    RecordRig sale;
    QVERIFY(sale.open());
    sale.tap(u"Riz parfumé"_s);
    const CartState before = sale.cart().state();
    ClienteleView *picker = sale.pressSave();
    QVERIFY(picker);
    // Leaving the picker by Back, without choosing, must abandon the save.
    sale.rig.navigator.back();
    QTRY_COMPARE(sale.rig.navigator.current(), sale.view.data());
    // Lets queued events run, so a create request queued on leaving would already be recorded when
    // the next line checks.
    QTest::qWait(0);
    QVERIFY(sale.rig.requestsTo(createPath).isEmpty());
    QCOMPARE(sale.cart().state(), before);
    // The saving state is cleared and the save button is visible again, so the user can retry.
    QVERIFY(!sale.view->isSaving());
    QVERIFY(sale.view->saveButton()->isVisible());
}

void TestAjoutVenteViewRecord::typedNewCustomer()
{
    RecordRig sale;
    QVERIFY(sale.open());
    sale.tap(u"Riz parfumé"_s);
    QVERIFY(sale.rig.settle());
    const QList<int> before = sale.loads();
    ClienteleView *picker = sale.pressSave();
    QVERIFY(picker);
    // The picker's add button opens a sheet with exactly two fields, name then telephone. Return
    // in the telephone field submits it.
    QTest::mouseClick(picker->addButton(), Qt::LeftButton);
    AddClientSheet *sheet = nullptr;
    // The double parentheses keep the assignment inside the macro's condition.
    QTRY_VERIFY((sheet = sale.rig.window()->findChild<AddClientSheet *>()));
    const QList<QLineEdit *> fields = sheet->findChildren<QLineEdit *>();
    QCOMPARE(fields.size(), 2);
    QTest::keyClicks(fields.at(0), u"Fatou Sow"_s);
    QTest::keyClicks(fields.at(1), u"781234567"_s);
    QTest::keyClick(fields.at(1), Qt::Key_Return);

    QTRY_VERIFY(qobject_cast<TransactionDetailView *>(sale.rig.navigator.current()));
    const Json body = sale.lastBody(createPath);
    // A customer typed in this way is sent with client_id 0 beside the typed name and telephone.
    QCOMPARE(jsonText(body.at("client_id")), jsonText(Json(0)));
    QCOMPARE(jsonText(body.at("client_name")), jsonText(Json("Fatou Sow")));
    QCOMPARE(jsonText(body.at("client_telephone")), jsonText(Json("781234567")));
    QTRY_VERIFY(sale.rig.settle());
    // The picker loaded the customers once when it opened; the new customer brings one more.
    QCOMPARE(sale.loads()[2], before[2] + 2);
}

void TestAjoutVenteViewRecord::refusedSaleKeepsEverything()
{
    RecordRig sale;
    // This 500 is served after the constructor's 200 for the same route, and the test relies on it
    // being the answer used.
    sale.rig.serve("POST", createPath, 500, "{}");
    QVERIFY(sale.open());
    sale.tap(u"Riz parfumé"_s);
    // 150 to pay and 100 paid; both typed texts must survive the failure unchanged.
    sale.setText(sale.view->totals()->amountToPayField()->lineEdit(), u"150"_s);
    sale.setText(sale.view->totals()->paidField(), u"100"_s);
    const CartState before = sale.cart().state();
    QVERIFY(sale.rig.settle());
    const QList<int> loads = sale.loads();
    ClienteleView *picker = sale.pressSave();
    QVERIFY(picker);
    sale.chooseFirstCustomer(picker);
    // The generic error notice in red. The screen stays on top and the cart, the totals and the
    // saving state are left as before the save.
    QTRY_COMPARE(sale.rig.noticeText(),
        u"Une erreur s'est produite, assurez-vous des informations saisies et réessayez!"_s);
    QCOMPARE(sale.rig.notice()->textColour(), AppColors::noticeRed);
    QCOMPARE(sale.rig.navigator.current(), sale.view.data());
    QCOMPARE(sale.cart().state(), before);
    QCOMPARE(sale.view->totals()->amountToPayText(), u"150"_s);
    QCOMPARE(sale.view->totals()->paidText(), u"100"_s);
    QVERIFY(!sale.view->isSaving());
    QVERIFY(sale.rig.settle());
    // Only the list and unpaid counts are compared, because the picker itself loads the customers.
    QCOMPARE(sale.loads()[0], loads[0]);
    QCOMPARE(sale.loads()[1], loads[1]);
}

void TestAjoutVenteViewRecord::storedSaleChange()
{
    RecordRig sale;
    // One stored line of 2 × 200 makes a 400 total. Typing 350 to pay below gives the 50.0
    // discount expected in the update body.
    const Json line = { { "id", 9 }, { "quantity", "2" }, { "unit_price", "200.00" },
        { "purchase_price", "150.00" }, { "product", product(1, "Riz parfumé", 50, "200") } };
    const Transaction stored = Transaction::fromJson({ { "id", 42 }, { "type", "sale" },
        { "payment_status", "paid" }, { "total_amount", "400.00" }, { "discount", "0.00" },
        { "transaction_details", Json::array({ line }) } });
    QVERIFY(sale.open(stored));
    sale.setText(sale.view->totals()->amountToPayField()->lineEdit(), u"350"_s);
    QVERIFY(sale.rig.settle());
    const QList<int> before = sale.loads();

    // Changing a stored sale saves straight away, with no customer picker in between.
    QTest::mouseClick(sale.view->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<TransactionDetailView *>(sale.rig.navigator.current()));
    // The update body carries transaction_id as a string and has no paid_amount or client fields,
    // unlike the create body.
    const Json expected
        = { { "transaction_id", "42" }, { "discount", "50.0" }, { "transaction_type", "sale" },
              { "details",
                  Json::array({ { { "product_id", 1 }, { "quantity", 2.0 }, { "unit_price", 200.0 },
                      { "purchase_price", 150.0 } } }) } };
    QCOMPARE(jsonText(sale.lastBody(updatePath)), jsonText(expected));
    QVERIFY(sale.rig.requestsTo(createPath).isEmpty());
    QVERIFY(sale.cart().state().isEmpty());
    QCOMPARE(sale.rig.noticeText(), u"Vente modifiée"_s);
    QTRY_VERIFY(sale.rig.settle());
    // The list and the unpaid list reload even though nothing about payment changed; the
    // customers and the day's figures do not.
    QCOMPARE(sale.loads(), QList<int>({ before[0] + 1, before[1] + 1, before[2], before[3] }));
}

void TestAjoutVenteViewRecord::saveDisabledOnEmptyCart()
{
    RecordRig sale;
    QVERIFY(sale.open());
    // With an empty cart, the save button starts disabled.
    QVERIFY(!sale.view->saveButton()->isEnabled());
    sale.tap(u"Riz parfumé"_s);
    QVERIFY(sale.view->saveButton()->isEnabled());
    // Emptied meanwhile (another way to the cart): the recording refuses with a notice.
    sale.cart().clear();
    // Calls saveSale directly to get past the disabled button, with a valid customer, so only the
    // empty cart can cause the refusal.
    sale.view->saveSale(ClientChoice { 11, u"Awa Diop"_s, u"770001122"_s });
    QCOMPARE(sale.rig.noticeText(), u"Veuillez ajouter des produits à la vente."_s);
    QVERIFY(!sale.view->isSaving());
    // Lets queued events run before checking that no create request went out.
    QTest::qWait(0);
    QVERIFY(sale.rig.requestsTo(createPath).isEmpty());
}

QTEST_MAIN(TestAjoutVenteViewRecord)
#include "tst_ajout_vente_view_record.moc"
