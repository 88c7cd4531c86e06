// One sale from start to end against the real server and its demo shop: the cashier signs in,
// opens "Nouvelle vente" from the home screen, taps two products, gives a discount and pays part
// of the amount, types a new customer, lands on the sale's detail screen with its amounts and
// status, then pays the rest there and sees the sale paid.

#include "support/e2e_client.h"
#include "support/running_server.h"
#include "views/actions/add_client_sheet.h"
#include "views/actions/ajout_vente_view.h"
#include "views/actions/clientele_view.h"
#include "views/actions/sale_product_area.h"
#include "views/actions/sale_totals.h"
#include "views/actions/total_field.h"
#include "views/cart_badge_button.h"
#include "views/master_app.h"
#include "views/product/product_list_model.h"
#include "views/transaction/detail_body.h"
#include "views/transaction/detail_cards.h"
#include "views/transaction/detail_header.h"
#include "views/transaction/detail_lines_model.h"
#include "views/transaction/payment_bottom_sheet.h"
#include "views/transaction/status_marks.h"
#include "views/transaction/transaction_detail_view.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

constexpr int serverWait = 20'000;

// An amount as the detail screen writes it: groups split by U+202F, then " FCFA".
QString fcfa(const char *grouped)
{
    return QString::fromUtf8(grouped).replace(u' ', QChar(0x202F)) + u" FCFA"_s;
}

// "label=value" for each row of a card, top to bottom.
QStringList rowTexts(const SectionCard *card)
{
    QStringList texts;
    for (const InfoRow *row : card->rows())
        texts << row->label() + u"="_s + row->value();
    return texts;
}

void retype(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// A click on the product's cell of the sale screen's grid, as the cashier taps it.
bool tapProduct(AjoutVenteView *sale, const QString &name)
{
    const ProductListModel *model = sale->productArea()->model();
    QListView *grid = sale->productArea()->grid();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        if (index.data(ProductListModel::NameRole).toString() != name)
            continue;
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        return true;
    }
    return false;
}

} // namespace

class TestE2eSale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void partlyPaidSaleToANewCustomerIsThenPaid();

private:
    std::unique_ptr<RunningServer> m_server;
};

void TestE2eSale::initTestCase()
{
    Q_INIT_RESOURCE(assets);
    m_server = std::make_unique<RunningServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
}

void TestE2eSale::partlyPaidSaleToANewCustomerIsThenPaid()
{
    E2eClient client(m_server->baseUrl());
    client.signIn(u"caissier"_s, RunningServer::cashierPassword());
    QTRY_VERIFY_WITH_TIMEOUT(client.onHome(), serverWait);
    auto *home = qobject_cast<FirstView *>(client.navigator.current());
    QTest::mouseClick(home->cartButton(), Qt::LeftButton);

    AjoutVenteView *sale = nullptr;
    QTRY_VERIFY((sale = qobject_cast<AjoutVenteView *>(client.navigator.current())));
    QTRY_COMPARE_WITH_TIMEOUT(
        sale->productArea()->currentBody(), sale->productArea()->grid(), serverWait);
    // 4 500 and 1 300 in the demo catalogue, both well in stock.
    QVERIFY(tapProduct(sale, u"Riz parfumé 5 kg"_s));
    QVERIFY(tapProduct(sale, u"Huile végétale 1 L"_s));
    retype(sale->totals()->amountToPayField()->lineEdit(), u"5500"_s);
    retype(sale->totals()->paidField(), u"3000"_s);

    QTest::mouseClick(sale->saveButton(), Qt::LeftButton);
    ClienteleView *picker = nullptr;
    QTRY_VERIFY((picker = qobject_cast<ClienteleView *>(client.navigator.current())));
    QTRY_VERIFY_WITH_TIMEOUT(picker->currentBody() == picker->listView(), serverWait);
    QTest::mouseClick(picker->addButton(), Qt::LeftButton);
    AddClientSheet *sheet = nullptr;
    QTRY_VERIFY((sheet = client.navigator.widget()->window()->findChild<AddClientSheet *>()));
    const QList<QLineEdit *> fields = sheet->findChildren<QLineEdit *>();
    QCOMPARE(fields.size(), 2);
    QTest::keyClicks(fields.at(0), u"Fatou Sow"_s);
    QTest::keyClicks(fields.at(1), u"781234567"_s);
    QTest::keyClick(fields.at(1), Qt::Key_Return);

    TransactionDetailView *detail = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (detail = qobject_cast<TransactionDetailView *>(client.navigator.current())), serverWait);
    QTRY_VERIFY_WITH_TIMEOUT(detail->shownTransaction().has_value(), serverWait);
    // Home, then the detail screen in the sale screen's place.
    QCOMPARE(client.navigator.depth(), 2);
    QCOMPARE(detail->header()->pill()->text(), u"Partiel"_s);
    QCOMPARE(detail->header()->netText(), fcfa("5 500"));
    QCOMPARE(rowTexts(detail->body()->paymentCard()),
        QStringList({ u"Total brut="_s + fcfa("5 800"), u"Remise=- "_s + fcfa("300"),
            u"Net à payer="_s + fcfa("5 500"), u"Déjà payé="_s + fcfa("3 000"),
            u"Reste à payer="_s + fcfa("2 500") }));
    QCOMPARE(detail->body()->customerText(), u"Fatou Sow"_s);
    QCOMPARE(detail->body()->linesModel()->rowCount(), 2);

    ChipButton *addPayment = detail->body()->addPaymentChip();
    QVERIFY(addPayment);
    addPayment->click();
    PaymentBottomSheet *payment = detail->paymentSheet();
    QVERIFY(payment);
    QCOMPARE(payment->remainingText(), u"Montant restant : "_s + fcfa("2 500"));
    QTest::keyClicks(payment->amountField(), u"2500"_s);
    payment->saveButton()->click();

    QTRY_COMPARE_WITH_TIMEOUT(detail->header()->pill()->text(), u"Payé"_s, serverWait);
    QCOMPARE(detail->body()->paymentBadge()->text(), u"Transaction payée"_s);
    QCOMPARE(detail->body()->addPaymentChip(), nullptr);
    QCOMPARE(client.navigator.current(), detail);
}

QTEST_MAIN(TestE2eSale)
#include "tst_e2e_sale.moc"
