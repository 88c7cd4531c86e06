// The transaction detail screen: the amounts, words and rows it shows for each kind of
// transaction, which actions it offers, how it follows the loaded list, and the three changes it
// sends (a partial payment, a customer, a cancellation) with what it reloads afterwards.

#include "providers/transaction_provider.h"
#include "providers/transaction_unpaid_provider.h"
#include "screen_rig.h"
#include "views/actions/ajout_vente_view.h"
#include "views/actions/client_choice.h"
#include "views/actions/clientele_view.h"
#include "views/app_colors.h"
#include "views/transaction/customer_bottom_sheet.h"
#include "views/transaction/detail_body.h"
#include "views/transaction/detail_cards.h"
#include "views/transaction/detail_header.h"
#include "views/transaction/detail_lines_model.h"
#include "views/transaction/payment_bottom_sheet.h"
#include "views/transaction/status_marks.h"
#include "views/transaction/transaction_detail_view.h"
#include "views/widgets/field_decoration.h"

#include <QAbstractItemModelTester>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using ScreenTest::bytes;
using Json = nlohmann::json;

namespace
{

// Paths the rig answers; the 41 in cancelPath is the id of the record that sale() builds, and the
// 3 in the others matches its shop_id.
const QString listPath = u"/api/transactions/3"_s;
const QString unpaidPath = u"/api/transactions/3/unpaid"_s;
const QString paymentsPath = u"/api/transactions/payments"_s;
const QString customerPath = u"/api/transactions/updateTransactionCustomer"_s;
const QString cancelPath = u"/api/transactions/41/cancel"_s;

// An amount as the screen writes it: groups split by U+202F, then " FCFA".
QString fcfa(const char *grouped)
{
    // Every ASCII space in the argument becomes U+202F, and the suffix is appended afterwards so
    // its own space stays plain; for example, fcfa("10 000") gives "10", U+202F, "000 FCFA".
    return QString::fromUtf8(grouped).replace(u' ', QChar(0x202F)) + u" FCFA"_s;
}

// This uses the same grouping as fcfa(). The " FCFA / unité" suffix is added after the
// replacement, so its spaces are left as ordinary spaces.
QString perUnit(const char *grouped)
{
    return QString::fromUtf8(grouped).replace(u' ', QChar(0x202F)) + u" FCFA / unité"_s;
}

// Builds one transaction_details entry of transaction 41. Quantity, unit price and product are
// taken as JSON, so rows can pass strings, numbers or null for them.
Json line(const Json &quantity, const Json &unitPrice, const Json &product)
{
    return { { "id", 1 }, { "transaction_id", 41 }, { "quantity", quantity },
        { "unit_price", unitPrice }, { "purchase_price", "900.00" }, { "product", product } };
}

// Builds a product with id 7 and a fixed sale_price. Only the name changes from one call to the
// next.
Json product(const char *name)
{
    return { { "id", 7 }, { "name", name }, { "sale_price", "2500.00" } };
}

// Builds a payment whose amount is given as a string. It has no date, and its method is the one
// the payment sheet is expected to send.
Json payment(const char *amount)
{
    return { { "id", 1 }, { "amount_paid", amount }, { "payment_date", nullptr },
        { "payment_method", "Espèce" } };
}

// Transaction 41: a partly paid sale of 10 000 with 1 000 off and payments of 2 000 and 3 000,
// with the keys of `changes` replaced.
Json sale(const Json &changes = Json::object())
{
    // The two lines come to 2 × 2 500 + 4 × 1 250 = 10 000, which matches total_amount. The
    // payments add up to 5 000, so with the 1 000 discount the net is 9 000 and 4 000 is still
    // due.
    Json record
        = { { "id", 41 }, { "user_id", 1 }, { "shop_id", 3 }, { "total_amount", "10000.00" },
              { "discount", "1000.00" }, { "created_at", "2026-03-05T14:30:00" },
              { "payment_status", "partial" }, { "type", "sale" }, { "customer", nullptr },
              { "transaction_details",
                  Json::array({ line("2", "2500.00", product("Sac de riz 25 kg")),
                      line("4", "1250.00", product("Huile 1 L")) }) },
              { "payments", Json::array({ payment("2000.00"), payment("3000.00") }) } };
    // update() replaces top-level keys only. A key given as null stays in the record with a null
    // value rather than being removed, so the "absent" rows actually send null.
    record.update(changes);
    return record;
}

// Wraps the records as a single list page (page 1 of 1). The summary totals are zero and
// total_count equals the number of records.
QByteArray page(const Json &transactions)
{
    return bytes({ { "transactions",
                       { { "data", transactions }, { "current_page", 1 }, { "last_page", 1 } } },
        { "summary",
            { { "total_sales", 0 }, { "total_purchases", 0 }, { "total_profit", 0 },
                { "total_count", transactions.size() } } } });
}

// "label=value" for each row of a card, top to bottom.
QStringList rowTexts(const SectionCard *card)
{
    // One entry is added per row, so an empty card gives an empty list.
    QStringList texts;
    for (const InfoRow *row : card->rows())
        texts << row->label() + u"="_s + row->value();
    return texts;
}

// A null widget counts as hidden. Visibility is judged relative to the widget's own window, so the
// check does not depend on that window being shown on screen.
bool shown(const QWidget *widget)
{
    return widget && widget->isVisibleTo(widget->window());
}

// The detail screen pushed over a root screen, opened by id (following the list, whose first
// answer is `listed`) or with a record.
class DetailRig
{
public:
    // The list answer is served before the view is built, so the list's first load finds it. The
    // id defaults to 41, the id that sale() uses.
    static std::unique_ptr<DetailRig> byId(const Json &listed, int id = 41)
    {
        auto detail = std::make_unique<DetailRig>();
        detail->rig.serve("GET", listPath, 200, page(listed));
        detail->open(new TransactionDetailView(detail->rig.scope, id));
        return detail;
    }
    // No list answer is served here; the view is given the parsed record directly instead of an
    // id.
    static std::unique_ptr<DetailRig> withRecord(const Json &record)
    {
        auto detail = std::make_unique<DetailRig>();
        detail->open(new TransactionDetailView(detail->rig.scope, Transaction::fromJson(record)));
        return detail;
    }

    // The root Screen is pushed first, so the detail screen sits at depth 2. That makes opening
    // the sale screen give depth 3 and closing the detail give depth 1.
    DetailRig() { rig.start(new Screen); }
    // settle() runs before processEvents(), and the rig member is destroyed only after this body
    // has run.
    ~DetailRig()
    {
        rig.settle();
        // Screens left behind end their waits while their holders still exist.
        QCoreApplication::processEvents();
    }

    // view is a QPointer, so it becomes null once the navigator destroys the screen. Tests read
    // that through sheet and view checks.
    void open(TransactionDetailView *screen)
    {
        view = screen;
        rig.navigator.push(screen);
    }

    // Returns false if no transaction appears before QTest::qWaitFor's default timeout.
    bool showsDetail() const
    {
        return QTest::qWaitFor([this] { return view->shownTransaction().has_value(); });
    }

    // Returns null when the view offers no payment chip, for instance on a paid or purchase
    // record; otherwise it clicks the chip and returns the sheet the view now holds.
    PaymentBottomSheet *openPaymentSheet()
    {
        ChipButton *chip = view->body()->addPaymentChip();
        if (!chip)
            return nullptr;
        chip->click();
        return view->paymentSheet();
    }

    // Brings the unpaid list into being and waits for its first load.
    bool watchUnpaid()
    {
        // The answer is served before the provider is first reached inside the wait, so its first
        // load gets it. The unpaid request count therefore starts at 1, which the reload checks
        // build on.
        rig.serve("GET", unpaidPath, 200, bytes({ { "transactions", Json::array() } }));
        return QTest::qWaitFor(
            [this] { return !transactionUnpaidProvider(rig.scope).state().isLoading(); });
    }

    // Owns the app, the navigator, the served answers and the recorded requests for one test.
    ScreenTest::Rig rig;
    // Points to the pushed detail screen.
    QPointer<TransactionDetailView> view;
};

} // namespace

// Each *_data slot fills the table that its same-named test runs once per row.
class TestTransactionDetailView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The assets resource is registered before any screen is built.
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    void amounts_data();
    void amounts();
    void productRows_data();
    void productRows();
    void clientCard_data();
    void clientCard();
    void actionRules_data();
    void actionRules();
    void editOpensTheSaleScreen();
    void followsTheList();
    void recordStaysAsHandedOver();
    void paymentValidation_data();
    void paymentValidation();
    void recordsAPayment_data();
    void recordsAPayment();
    void cancellation_data();
    void cancellation();
    void pickCustomer_data();
    void pickCustomer();
    void saveCustomer_data();
    void saveCustomer();
};

void TestTransactionDetailView::amounts_data()
{
    // Each row's changes are parsed and merged into sale(), so "{}" keeps the partial sale
    // unchanged.
    QTest::addColumn<QByteArray>("changes"); // JSON keys replaced in the partial sale
    QTest::addColumn<QStringList>("paymentRows");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("pill");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QStringList>("infoRows");

    // The created_at of sale() in the form the header and the info card are expected to show.
    const QString date = u"05 mars 2026 · 14:30"_s;
    // 10 000 gross less 1 000 gives a net of 9 000; 2 000 + 3 000 paid leaves 9 000 − 5 000 = 4
    // 000 due.
    QTest::newRow("partial sale, 10 000 less 1 000, 5 000 paid")
        << QByteArray("{}")
        << QStringList { u"Total brut="_s + fcfa("10 000"), u"Remise=- "_s + fcfa("1 000"),
               u"Net à payer="_s + fcfa("9 000"), u"Déjà payé="_s + fcfa("5 000"),
               u"Reste à payer="_s + fcfa("4 000") }
        << u"Partiellement payée"_s << u"Partiel"_s << fcfa("9 000")
        << QStringList { u"N° Transaction=#41"_s, u"Date="_s + date, u"Type=Vente"_s };
    // With a null discount the Remise row goes away, and a paid sale shows no "Déjà payé" or
    // "Reste à payer" rows.
    QTest::newRow("paid sale without discount")
        << bytes({ { "payment_status", "paid" }, { "discount", nullptr } })
        << QStringList { u"Total brut="_s + fcfa("10 000"), u"Net à payer="_s + fcfa("10 000") }
        << u"Transaction payée"_s << u"Payé"_s << fcfa("10 000")
        << QStringList { u"N° Transaction=#41"_s, u"Date="_s + date, u"Type=Vente"_s };
    // Numeric amounts are read like strings. The 2 500.5 discount shows as 2 501, and 125 000 − 2
    // 500.5 = 122 499.5 shows as 122 500, so halves are expected to round up; a null date reads
    // "—".
    QTest::newRow("unpaid purchase, amounts as numbers, no date")
        << bytes({ { "type", "purchase" }, { "payment_status", "pending" },
               { "total_amount", 125000 }, { "discount", 2500.5 }, { "created_at", nullptr },
               { "payments", Json::array() } })
        << QStringList { u"Total brut="_s + fcfa("125 000"), u"Remise=- "_s + fcfa("2 501"),
               u"Net à payer="_s + fcfa("122 500") }
        << u"Non payée"_s << u"Impayé"_s << fcfa("122 500")
        << QStringList { u"N° Transaction=#41"_s, u"Date=—"_s, u"Type=Achat"_s };
    // An unrecognised status takes the partial wording. The rows for what was paid and what is due
    // still do not appear.
    QTest::newRow("unknown status reads as partial, without the amounts paid")
        << bytes({ { "payment_status", "refunded" } })
        << QStringList { u"Total brut="_s + fcfa("10 000"), u"Remise=- "_s + fcfa("1 000"),
               u"Net à payer="_s + fcfa("9 000") }
        << u"Partiellement payée"_s << u"Partiel"_s << fcfa("9 000")
        << QStringList { u"N° Transaction=#41"_s, u"Date="_s + date, u"Type=Vente"_s };
    // A null status reads as unpaid, which here also leaves out the paid and due rows.
    QTest::newRow("absent status reads as unpaid")
        << bytes({ { "payment_status", nullptr } })
        << QStringList { u"Total brut="_s + fcfa("10 000"), u"Remise=- "_s + fcfa("1 000"),
               u"Net à payer="_s + fcfa("9 000") }
        << u"Non payée"_s << u"Impayé"_s << fcfa("9 000")
        << QStringList { u"N° Transaction=#41"_s, u"Date="_s + date, u"Type=Vente"_s };
}

void TestTransactionDetailView::amounts()
{
    QFETCH(QByteArray, changes);
    QFETCH(QStringList, paymentRows);
    QFETCH(QString, badge);
    QFETCH(QString, pill);
    QFETCH(QString, net);
    QFETCH(QStringList, infoRows);

    const Json record = sale(Json::parse(changes.toStdString()));
    auto detail = DetailRig::withRecord(record);
    TransactionDetailView *view = detail->view;
    // The header, the Paiement title and the share button are all expected in the same colour,
    // picked by type.
    const QColor typeColour = record["type"] == "sale" ? AppColors::sales : AppColors::purchases;

    QCOMPARE(view->header()->netText(), net);
    QCOMPARE(view->header()->pill()->text(), pill);
    QCOMPARE(view->header()->colour(), typeColour);
    // mid(5) strips the five characters of "Date=" from the info row, so the header date matches
    // the card, including "—".
    QCOMPARE(view->header()->dateText(), infoRows.at(1).mid(5));
    QCOMPARE(rowTexts(view->body()->paymentCard()), paymentRows);
    QCOMPARE(view->body()->paymentCard()->titleColour(), typeColour);
    QCOMPARE(view->body()->paymentBadge()->text(), badge);
    QCOMPARE(rowTexts(view->body()->infoCard()), infoRows);
    QCOMPARE(view->body()->shareButton()->fill(), typeColour);
}

void TestTransactionDetailView::productRows_data()
{
    QTest::addColumn<QByteArray>("lineJson");
    // The four columns hold the texts the model gives for quantity, name, unit price and line
    // total, in that order.
    QTest::addColumn<QStringList>("shown"); // quantity, name, unit price, line total

    // 3 × 1 500 = 4 500, and a whole quantity is shown without decimals.
    QTest::newRow("whole quantity")
        << bytes(line("3", "1500.00", product("Savon")))
        << QStringList { u"3x"_s, u"Savon"_s, perUnit("1 500"), fcfa("4 500") };
    // 2.5 × 1 000 = 2 500. The unit price is a JSON number here, not a string.
    QTest::newRow("fractional quantity")
        << bytes(line("2.5", 1000, product("Riz au kg")))
        << QStringList { u"2.5x"_s, u"Riz au kg"_s, perUnit("1 000"), fcfa("2 500") };
    // A null quantity counts as 0, so the line total is 0 whatever the price; a null product reads
    // "—".
    QTest::newRow("absent quantity, no product")
        << bytes(line(nullptr, "1000", nullptr))
        << QStringList { u"0x"_s, u"—"_s, perUnit("1 000"), fcfa("0") };
    // The unit price is the string "null", which the row shows as 0. A product without a name
    // reads "—".
    QTest::newRow("product without name")
        << bytes(line("1", "null", { { "id", 7 } }))
        << QStringList { u"1x"_s, u"—"_s, perUnit("0"), fcfa("0") };
}

void TestTransactionDetailView::productRows()
{
    QFETCH(QByteArray, lineJson);
    QFETCH(QStringList, shown);

    // A fixed first line keeps the line under test at row 1, so the check also covers a row other
    // than the first.
    auto detail = DetailRig::withRecord(sale({ { "transaction_details",
        Json::array(
            { line("1", "100", product("Pain")), Json::parse(lineJson.toStdString()) }) } }));
    DetailLinesModel *model = detail->view->body()->linesModel();
    // While the tester is alive it checks that the model's structure stays consistent and fails
    // the test through QtTest if it does not.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(model->rowCount(), 2);
    const QModelIndex row = model->index(1, 0);
    QCOMPARE(row.data(DetailLinesModel::QuantityRole).toString(), shown.at(0));
    QCOMPARE(row.data(DetailLinesModel::NameRole).toString(), shown.at(1));
    QCOMPARE(row.data(DetailLinesModel::UnitPriceRole).toString(), shown.at(2));
    QCOMPARE(row.data(DetailLinesModel::LineTotalRole).toString(), shown.at(3));
    // The card lists every line without a scroll of its own, then the gross total.
    QCOMPARE(detail->view->body()->productsCard()->title(), u"Produits vendus"_s);
    // The list must be at least two rows tall, so both rows fit without scrolling inside the card.
    QVERIFY(detail->view->body()->linesView()->height()
        >= 2 * detail->view->body()->linesView()->sizeHintForRow(0));
    // The subtotal reads total_amount (10 000) rather than adding up the lines; here the lines
    // come to 100 plus the tested row.
    QCOMPARE(rowTexts(detail->view->body()->productsCard()),
        QStringList { u"Sous-total="_s + fcfa("10 000") });
}

void TestTransactionDetailView::clientCard_data()
{
    QTest::addColumn<QByteArray>("customerJson");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("chip");

    // Without a customer there is no initial and no phone, and the chip offers to add one.
    QTest::newRow("no customer") << QByteArray("null") << u"Aucun client associé"_s << QString()
                                 << QString() << u"Ajouter"_s;
    // The initial is the first letter of the name in upper case, so "awa" gives "A". The name text
    // itself keeps its case.
    QTest::newRow("named, with telephone")
        << bytes({ { "id", 12 }, { "name", "awa Ndiaye" }, { "telephone", "770001122" } })
        << u"awa Ndiaye"_s << u"A"_s << u"770001122"_s << u"Modifier"_s;
    // A customer with a null name reads "—" with "?" as its initial; the chip still says
    // "Modifier" because a customer is set.
    QTest::newRow("without name or telephone")
        << bytes({ { "id", 12 }, { "name", nullptr }, { "telephone", nullptr } }) << u"—"_s
        << u"?"_s << QString() << u"Modifier"_s;
}

void TestTransactionDetailView::clientCard()
{
    QFETCH(QByteArray, customerJson);
    QFETCH(QString, text);
    QFETCH(QString, initial);
    QFETCH(QString, phone);
    QFETCH(QString, chip);

    auto detail
        = DetailRig::withRecord(sale({ { "customer", Json::parse(customerJson.toStdString()) } }));
    const DetailBody *body = detail->view->body();
    QCOMPARE(body->customerText(), text);
    QCOMPARE(body->customerInitial(), initial);
    QCOMPARE(body->customerPhone(), phone);
    QCOMPARE(body->customerChip()->text(), chip);
}

void TestTransactionDetailView::actionRules_data()
{
    QTest::addColumn<QByteArray>("changes");
    QTest::addColumn<bool>("addPayment"); // the "Ajouter" chip of the Paiement card
    QTest::addColumn<bool>("edit"); // the "Modifier" button of the top bar

    // 4 000 + 5 000 = 9 000, exactly the net, so nothing is left due.
    const Json paid9000 = Json::array({ payment("4000"), payment("5000") });
    // In these rows a payment can be added only to a partial or pending sale with something still
    // due. Editing follows the sale's status even when nothing is due.
    QTest::newRow("partial sale, 4 000 due") << QByteArray("{}") << true << true;
    QTest::newRow("partial sale paid up to the net")
        << bytes({ { "payments", paid9000 } }) << false << true;
    QTest::newRow("partial sale paid beyond the net")
        << bytes({ { "payments", Json::array({ payment("9500") }) } }) << false << true;
    QTest::newRow("unpaid sale") << bytes(
        { { "payment_status", "pending" }, { "payments", Json::array() } })
                                 << true << true;
    // A paid sale, any purchase, and a sale whose status is null offer neither action.
    QTest::newRow("paid sale") << bytes({ { "payment_status", "paid" } }) << false << false;
    QTest::newRow("unpaid purchase")
        << bytes({ { "type", "purchase" }, { "payment_status", "pending" } }) << false << false;
    QTest::newRow("partial purchase") << bytes({ { "type", "purchase" } }) << false << false;
    QTest::newRow("sale without status")
        << bytes({ { "payment_status", nullptr } }) << false << false;
}

void TestTransactionDetailView::actionRules()
{
    QFETCH(QByteArray, changes);
    QFETCH(bool, addPayment);
    QFETCH(bool, edit);

    auto detail = DetailRig::withRecord(sale(Json::parse(changes.toStdString())));
    QCOMPARE(shown(detail->view->body()->addPaymentChip()), addPayment);
    QCOMPARE(shown(detail->view->header()->editButton()), edit);
    // The cancel button is expected in every row.
    QVERIFY(shown(detail->view->header()->cancelButton()));

    // The chip opens the sheet only when it is offered.
    detail->view->openPaymentSheet();
    // Calling the view's own opener directly, rather than clicking the chip, still creates a sheet
    // only in rows where adding a payment is offered.
    QCOMPARE(detail->view->paymentSheet() != nullptr, addPayment);
}

void TestTransactionDetailView::editOpensTheSaleScreen()
{
    auto detail = DetailRig::withRecord(sale());
    detail->view->header()->editButton()->click();
    // The sale screen is pushed above the detail screen: root, detail, sale makes 3.
    QTRY_VERIFY(qobject_cast<AjoutVenteView *>(detail->rig.navigator.current()) != nullptr);
    QCOMPARE(detail->rig.navigator.depth(), 3);
}

void TestTransactionDetailView::followsTheList()
{
    // The first list answer holds only transaction 40, so transaction 41 cannot be found yet.
    auto detail = DetailRig::byId(Json::array({ sale({ { "id", 40 } }) }));
    TransactionDetailView *view = detail->view;
    // The list is loading and holds nothing yet.
    QCOMPARE(view->currentPage(), view->spinnerPage());

    // Once the list has loaded without id 41, the not-found page replaces the spinner.
    QTRY_COMPARE(view->currentPage(), view->notFoundPage());
    QCOMPARE(view->notFoundLabel()->text(), u"Transaction introuvable"_s);

    // Once 41 shows up in a refreshed list, the screen leaves the not-found page and shows that
    // record.
    detail->rig.serve("GET", listPath, 200, page(Json::array({ sale({ { "id", 40 } }), sale() })));
    transactionProvider(detail->rig.scope).refresh();
    QTRY_VERIFY(view->shownTransaction().has_value());
    QVERIFY(view->currentPage() != view->notFoundPage());
    QCOMPARE(view->header()->pill()->text(), u"Partiel"_s);

    // A third answer marks 41 paid with 9 000 received. The header follows it, and the chip is
    // removed rather than just hidden.
    detail->rig.serve("GET", listPath, 200,
        page(Json::array({ sale({ { "payment_status", "paid" },
            { "payments", Json::array({ payment("9000") }) } }) })));
    transactionProvider(detail->rig.scope).refresh();
    QTRY_COMPARE(view->header()->pill()->text(), u"Payé"_s);
    QCOMPARE(view->body()->addPaymentChip(), nullptr);
}

void TestTransactionDetailView::recordStaysAsHandedOver()
{
    DetailRig detail;
    // The list answer says paid, while the record handed to the view says partial.
    detail.rig.serve(
        "GET", listPath, 200, page(Json::array({ sale({ { "payment_status", "paid" } }) })));
    TransactionNotifier &list = transactionProvider(detail.rig.scope);
    detail.open(new TransactionDetailView(detail.rig.scope, Transaction::fromJson(sale())));
    // The test waits until the list holds its loaded records, so the check that follows cannot
    // pass just because the list is still empty.
    QTRY_VERIFY(!list.state().isRefreshing && !list.state().transactions.isEmpty());

    QCOMPARE(detail.view->header()->pill()->text(), u"Partiel"_s);
    QVERIFY(!detail.view->followsList());
}

void TestTransactionDetailView::paymentValidation_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // Empty input gets its own message; zero, negative, non-numeric and comma-decimal input all
    // get the same invalid message.
    QTest::newRow("nothing") << QString() << u"Entrez le montant"_s;
    QTest::newRow("zero") << u"0"_s << u"Montant invalide"_s;
    QTest::newRow("negative") << u"-5"_s << u"Montant invalide"_s;
    QTest::newRow("letters") << u"abc"_s << u"Montant invalide"_s;
    QTest::newRow("comma decimal") << u"1500,5"_s << u"Montant invalide"_s;
}

void TestTransactionDetailView::paymentValidation()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);

    auto detail = DetailRig::withRecord(sale());
    PaymentBottomSheet *sheet = detail->openPaymentSheet();
    QVERIFY(sheet);
    // What is still due: 9 000 net less the 5 000 already received.
    QCOMPARE(sheet->remainingText(), u"Montant restant : "_s + fcfa("4 000"));
    QTest::keyClicks(sheet->amountField(), typed);
    sheet->saveButton()->click();

    QCOMPARE(sheet->amountDecoration()->errorText(), message);
    // A rejected amount leaves the sheet open and shows the message under the field.
    QVERIFY(sheet->isOpen());
    // Nothing was handed on: the sheet is not waiting for an answer.
    QVERIFY(!sheet->isBusy());
}

void TestTransactionDetailView::recordsAPayment_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QColor>("noticeColour");
    QTest::addColumn<bool>("reloaded");

    // On success the notice is green and the list and the unpaid list are both loaded again.
    QTest::newRow("recorded") << 200
                              << bytes({ { "payment", payment("4000.00") },
                                     { "message", "Paiement enregistré avec succès" } })
                              << u"Paiement enregistré avec succès"_s << AppColors::noticeGreen
                              << true;
    // A 422 answer shows its "errors" text, and a 404 answer shows its "message". Both are red and
    // load nothing again.
    QTest::newRow("refused with a text")
        << 422 << bytes({ { "errors", "Le montant dépasse le reste à payer" } })
        << u"Le montant dépasse le reste à payer"_s << AppColors::noticeRed << false;
    QTest::newRow("transaction gone")
        << 404 << bytes({ { "message", "Transaction introuvable" } })
        << u"Transaction introuvable"_s << AppColors::noticeRed << false;
}

void TestTransactionDetailView::recordsAPayment()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, notice);
    QFETCH(QColor, noticeColour);
    QFETCH(bool, reloaded);

    auto detail = DetailRig::byId(Json::array({ sale() }));
    QVERIFY(detail->showsDetail());
    QVERIFY(detail->watchUnpaid());
    ScreenTest::Rig &rig = detail->rig;
    // Both answers are served before the sheet opens. The paid list answer matters only in the row
    // that reloads.
    rig.serve("POST", paymentsPath, status, answer);
    rig.serve("GET", listPath, 200,
        page(Json::array({ sale({ { "payment_status", "paid" },
            { "payments", Json::array({ payment("5000"), payment("4000") }) } }) })));

    const QPointer<PaymentBottomSheet> sheet = detail->openPaymentSheet();
    QVERIFY(sheet);
    // 4 000 is exactly what sale() still has due.
    QTest::keyClicks(sheet->amountField(), u"4000"_s);
    // Two clicks and a Return make three attempts, and all three must lead to a single POST.
    sheet->saveButton()->click();
    // A second press while the payment is on its way records nothing more.
    sheet->saveButton()->click();
    QTest::keyClick(sheet->amountField(), Qt::Key_Return);

    // The sheet is destroyed after the answer in all three rows, whether it succeeded or failed.
    QTRY_VERIFY(sheet.isNull());
    const QList<RecordedRequest> sent = rig.requestsTo(paymentsPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method, u"POST"_s);
    QCOMPARE(sent.first().params.value(u"transaction_id"_s), u"41"_s);
    // The typed "4000" is sent with one decimal place.
    QCOMPARE(sent.first().params.value(u"amount_paid"_s), u"4000.0"_s);
    QCOMPARE(sent.first().params.value(u"payment_method"_s), u"Espèce"_s);
    QCOMPARE(rig.noticeText(), notice);
    QCOMPARE(rig.notice()->textColour(), noticeColour);

    // The first count is the load done by byId, or by watchUnpaid for the unpaid list; a reload
    // adds one to each.
    const int loads = reloaded ? 2 : 1;
    QTRY_COMPARE(rig.requestsTo(listPath).size(), loads);
    QTRY_COMPARE(rig.requestsTo(unpaidPath).size(), loads);
    QTRY_COMPARE(detail->view->header()->pill()->text(), reloaded ? u"Payé"_s : u"Partiel"_s);
    // Recording a payment, or failing to, keeps the detail screen on top.
    QCOMPARE(rig.navigator.current(), detail->view.data());
}

void TestTransactionDetailView::cancellation_data()
{
    QTest::addColumn<QString>("press"); // the dialog's button
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("notice"); // empty: no notice, nothing sent
    QTest::addColumn<bool>("closed");

    // Choosing "Non" sends nothing and shows no notice.
    QTest::newRow("Non") << u"Non"_s << 200 << QByteArray("{}") << QString() << false;
    QTest::newRow("cancelled") << u"Annuler"_s << 200
                               << bytes({ { "message", "Transaction annulée avec succès" } })
                               << u"Transaction annulée avec succès"_s << true;
    // A 500 answer with an empty body shows the generic error text.
    QTest::newRow("refused")
        << u"Annuler"_s << 500 << QByteArray("{}")
        << u"Une erreur s'est produite, assurez-vous des informations saisies et réessayez!"_s
        << false;
}

void TestTransactionDetailView::cancellation()
{
    QFETCH(QString, press);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, notice);
    QFETCH(bool, closed);

    auto detail = DetailRig::byId(Json::array({ sale() }));
    QVERIFY(detail->showsDetail());
    ScreenTest::Rig &rig = detail->rig;
    rig.serve("PUT", cancelPath, status, answer);

    detail->view->cancelButton()->click();
    QDialog *dialog = nullptr;
    // The confirmation dialog is looked up as a child of the detail view.
    QTRY_VERIFY((dialog = detail->view->findChild<QDialog *>()) != nullptr);
    QVERIFY(dialog->findChildren<QLabel *>().size() >= 2);
    // The question is expected in the dialog's second label.
    QCOMPARE(dialog->findChildren<QLabel *>().at(1)->text(),
        u"Voulez-vous vraiment annuler cette transaction ? Cette action est irréversible."_s);
    QPushButton *button = nullptr;
    // The button is picked by its text; if more than one matches, the last match wins.
    for (QPushButton *candidate : dialog->findChildren<QPushButton *>()) {
        if (candidate->text() == press)
            button = candidate;
    }
    QVERIFY(button);
    button->click();

    if (notice.isEmpty()) {
        QTRY_VERIFY(detail->view->findChild<QDialog *>() == nullptr);
        // No reply may be in flight and none may have been recorded, so nothing was ever sent.
        QVERIFY(rig.app.network.findChildren<QNetworkReply *>().isEmpty());
        QVERIFY(rig.requestsTo(cancelPath).isEmpty());
        QCOMPARE(rig.navigator.current(), detail->view.data());
        return;
    }
    QTRY_COMPARE(rig.noticeText(), notice);
    QCOMPARE(rig.requestsTo(cancelPath).size(), 1);
    QCOMPARE(rig.requestsTo(cancelPath).first().method, u"PUT"_s);
    // A successful cancel pops the detail screen back to the root and loads the list a second
    // time.
    if (closed) {
        QCOMPARE(rig.notice()->background(), QColor(0x00, 0xC1, 0x9A));
        QCOMPARE(rig.notice()->textColour(), QColor(Qt::black));
        QCOMPARE(rig.navigator.depth(), 1);
        QTRY_COMPARE(rig.requestsTo(listPath).size(), 2);
    } else {
        QCOMPARE(rig.notice()->textColour(), AppColors::noticeRed);
        QCOMPARE(rig.navigator.current(), detail->view.data());
        QCOMPARE(rig.requestsTo(listPath).size(), 1);
    }
}

void TestTransactionDetailView::pickCustomer_data()
{
    // The choice column is 0 to leave without choosing, 1 for a listed customer and 2 for a typed
    // customer.
    QTest::addColumn<int>("choice"); // 0 none, 1 a listed customer, 2 a typed customer
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<qint64>("chosenId");

    // A listed customer fills the field as "name / phone" and sets the chosen id.
    QTest::newRow("listed customer") << 1 << u"Koffi Mensah / +22891440000"_s << qint64(12);
    // A typed customer has no id, so both the field and the id stay empty.
    QTest::newRow("typed customer") << 2 << QString() << qint64(0);
    QTest::newRow("left without choice") << 0 << QString() << qint64(0);
}

void TestTransactionDetailView::pickCustomer()
{
    QFETCH(int, choice);
    QFETCH(QString, fieldText);
    QFETCH(qint64, chosenId);

    auto detail = DetailRig::withRecord(sale());
    ScreenTest::Rig &rig = detail->rig;
    // An empty client list is served for shop 3, so the pushed client screen's load gets an
    // answer.
    rig.serve("GET", u"/api/clients/3"_s, 200, bytes({ { "clients", Json::array() } }));
    detail->view->body()->customerChip()->click();
    const QPointer<CustomerBottomSheet> sheet = detail->view->customerSheet();
    QVERIFY(sheet);

    QTest::mouseClick(sheet->customerField(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<ClienteleView *>(rig.navigator.current()) != nullptr);
    // The sheet is hidden while the client screen is on top.
    QVERIFY(!sheet->isVisibleTo(rig.window()));
    if (choice == 1)
        rig.navigator.popWithResult(ClientChoice { 12, u"Koffi Mensah"_s, u"+22891440000"_s });
    else if (choice == 2)
        rig.navigator.popWithResult(ClientChoice { std::nullopt, u"Moussa"_s, u"77"_s });
    else
        rig.navigator.pop();

    // After the client screen is popped, with or without a result, the same sheet comes back still
    // open.
    QTRY_VERIFY(sheet->isVisibleTo(rig.window()));
    QVERIFY(sheet->isOpen());
    QCOMPARE(sheet->customerText(), fieldText);
    QCOMPARE(detail->view->chosenCustomerId(), chosenId);
}

void TestTransactionDetailView::saveCustomer_data()
{
    QTest::addColumn<QByteArray>("customerJson"); // the transaction's customer
    // A status of 0 means no answer is served and no request is expected.
    QTest::addColumn<int>("status"); // 0: nothing is sent
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("sheetClosed");
    QTest::addColumn<qint64>("chosenAfter");

    const QByteArray awa = bytes({ { "id", 12 }, { "name", "Awa" }, { "telephone", nullptr } });
    // With no customer set and none picked, saving only asks for a choice and keeps the sheet
    // open.
    QTest::newRow("nobody chosen") << QByteArray("null") << 0 << QByteArray()
                                   << u"Veuillez sélectionner un client."_s << false << qint64(0);
    // A successful save closes the sheet and clears the chosen id to 0.
    QTest::newRow("saved") << awa << 200
                           << bytes({ { "transaction", sale() }, { "message", "Client modifié" } })
                           << u"Client modifié"_s << true << qint64(0);
    // A refused save closes the sheet too, shows the "error" text and keeps id 12 as the chosen
    // one.
    QTest::newRow("refused") << awa << 404 << bytes({ { "error", "Client introuvable" } })
                             << u"Client introuvable"_s << true << qint64(12);
}

void TestTransactionDetailView::saveCustomer()
{
    QFETCH(QByteArray, customerJson);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, notice);
    QFETCH(bool, sheetClosed);
    QFETCH(qint64, chosenAfter);

    // The customer is placed on the listed record, so the sheet starts out from it.
    auto detail = DetailRig::byId(
        Json::array({ sale({ { "customer", Json::parse(customerJson.toStdString()) } }) }));
    QVERIFY(detail->showsDetail());
    QVERIFY(detail->watchUnpaid());
    ScreenTest::Rig &rig = detail->rig;
    if (status)
        rig.serve("POST", customerPath, status, answer);

    detail->view->body()->customerChip()->click();
    const QPointer<CustomerBottomSheet> sheet = detail->view->customerSheet();
    QVERIFY(sheet);
    // The customer already set is the one to save, until another is picked.
    QCOMPARE(sheet->customerText(), status ? u"Awa"_s : QString());
    sheet->saveButton()->click();

    QTRY_COMPARE(rig.noticeText(), notice);
    QCOMPARE(sheet.isNull(), sheetClosed);
    QCOMPARE(detail->view->chosenCustomerId(), chosenAfter);
    const QList<RecordedRequest> sent = rig.requestsTo(customerPath);
    QCOMPARE(sent.size(), status ? 1 : 0);
    if (!status)
        return;
    using Ordered = nlohmann::ordered_json;
    // ordered_json keeps the key order, so the body must match this exact order, with every value
    // sent as a string.
    QCOMPARE(Ordered::parse(sent.first().body.toStdString()).dump(),
        Ordered({ { "shop_id", "3" }, { "transaction_id", "41" }, { "customer_id", "12" } })
            .dump());
    // As in recordsAPayment, only a successful save loads the list and the unpaid list again.
    const int loads = status == 200 ? 2 : 1;
    QTRY_COMPARE(rig.requestsTo(listPath).size(), loads);
    QTRY_COMPARE(rig.requestsTo(unpaidPath).size(), loads);
}

QTEST_MAIN(TestTransactionDetailView)
#include "tst_transaction_detail_view.moc"
