// The home screen: its title for each state of the user, the day's figures and "Réessayer", the
// cart badge, the refresh action, the menu and where each entry leads, the support link, the
// folding header, and sign-out closing the local session whatever the server answers.

#include "providers/cart_provider.h"
#include "providers/transaction_provider.h"
#include "providers/user_provider.h"
#include "screen_rig.h"
#include "services/api_response.h"
#include "views/app_colors.h"
#include "views/cart_badge_button.h"
#include "views/home/action_tile.h"
#include "views/home/actions_grid.h"
#include "views/home/home_header.h"
#include "views/home/home_palette.h"
#include "views/home/logout_dialog.h"
#include "views/home/stat_card.h"
#include "views/master_app.h"
#include "views/widgets/progress_ring.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using ScreenTest::bytes;
using Json = nlohmann::json;

namespace
{

const QString userPath = u"/api/user"_s;
const QString summaryPath = u"/api/transactions/3/summary"_s;
const QString logoutPath = u"/api/auth/logout"_s;
// Served only by refresh, to count how many times the transaction list is loaded.
const QString transactionsPath = u"/api/transactions/3"_s;

// The narrow no-break space U+202F, which separates thousands in the expected amounts.
const QChar nnbsp(0x202F);

// Takes the name as Json, so rows can send a string, null or blanks.
QByteArray userNamed(const Json &name)
{
    return bytes({ { "id", 5 }, { "username", "awa" }, { "name", name } });
}

// The amounts are doubles, so rows can check rounding and grouping.
QByteArray figuresAnswer(double sales, double purchases, int count)
{
    return bytes(
        { { "today_sales", sales }, { "today_purchases", purchases }, { "today_count", count } });
}

// A single empty page, so one load of the list makes exactly one request.
QByteArray emptyPage()
{
    return bytes({ { "transactions",
        { { "data", Json::array() }, { "current_page", 1 }, { "last_page", 1 } } } });
}

// Gives "label: value" for each stat card in display order, for comparison with a whole row at
// once.
QStringList cardTexts(const HomeHeader *header)
{
    QStringList texts;
    for (const StatCard *card : header->statCards())
        texts << card->label() + u": "_s + card->value();
    return texts;
}

// The home screen over a plain root screen, on a stored session, with the user and the figures
// answered as given.
class HomeRig
{
public:
    // The support settings are set before start, so the Support tile builds its link from them.
    // The user and summary answers are served before the view exists, so its first loads find
    // them. userStatus comes last, so most tests can leave it at 200.
    explicit HomeRig(QByteArray user = userNamed("Awa Ndiaye"), int summaryStatus = 200,
        QByteArray summary = figuresAnswer(1500, 0, 1), int userStatus = 200)
    {
        rig.app.settings.whatsappShortHost = u"wa.test"_s;
        rig.app.settings.supportPhone = u"+221770000000"_s;
        rig.serve("GET", userPath, userStatus, user);
        rig.serve("GET", summaryPath, summaryStatus, summary);
        rig.start(new Screen);
        view = new FirstView(rig.scope);
        rig.navigator.push(view);
    }

    // Settles pending requests, then runs events once more so deferred deletions and callbacks
    // finish inside the test.
    ~HomeRig()
    {
        rig.settle();
        QCoreApplication::processEvents();
    }

    HomeHeader *header() const { return view->header(); }
    // The figures show only when the summary area is on its cards page. Otherwise it shows the
    // loading ring or the retry button.
    bool figuresShown() const { return header()->currentSummaryPage() == header()->cardsPage(); }

    ScreenTest::Rig rig;
    // Becomes null once the home screen is deleted, which signOut waits for.
    QPointer<FirstView> view;
};

} // namespace

class TestFirstView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    void title_data();
    void title();
    void figures_data();
    void figures();
    void retry_data();
    void retry();
    void cartBadge_data();
    void cartBadge();
    void refresh_data();
    void refresh();
    void menu_data();
    void menu();
    void whatsApp_data();
    void whatsApp();
    void pageLayout_data();
    void pageLayout();
    void signOut_data();
    void signOut();
    void signOutDeclined_data();
    void signOutDeclined();
};

void TestFirstView::title_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("title");

    QTest::newRow("the user's name") << 200 << userNamed("Awa Ndiaye") << u"Awa Ndiaye"_s;
    // A null, missing or blank-only name gives the title "Tamsel Pro". A user that failed to load
    // gives no title at all.
    QTest::newRow("null name") << 200 << userNamed(nullptr) << u"Tamsel Pro"_s;
    QTest::newRow("no name") << 200 << bytes({ { "id", 5 } }) << u"Tamsel Pro"_s;
    QTest::newRow("blank name") << 200 << userNamed("  ") << u"Tamsel Pro"_s;
    QTest::newRow("user not loaded") << 500 << "{}"_ba << QString();
}

void TestFirstView::title()
{
    QFETCH(int, status);
    QFETCH(QByteArray, user);
    QFETCH(QString, title);

    // The status here is the user request's; the figures are answered normally.
    HomeRig home(user, 200, figuresAnswer(1500, 0, 1), status);
    // While the user loads there is no title.
    QCOMPARE(home.header()->title(), QString());
    // Waits for the user load to end, failed or not, before reading the title.
    QTRY_VERIFY(!userProvider(home.rig.scope).state().isLoading());
    QCOMPARE(home.header()->title(), title);
}

void TestFirstView::figures_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("cards");

    // 1234567.6 rounds to 1 234 568 and 2500.4 to 2 500, grouped with the narrow space and
    // followed by " FCFA".
    QTest::newRow("fractions rounded, thousands grouped")
        << figuresAnswer(1234567.6, 2500.4, 7)
        << QStringList { u"Ventes du jour: 1"_s + nnbsp + u"234"_s + nnbsp + u"568 FCFA"_s,
               u"Achats du jour: 2"_s + nnbsp + u"500 FCFA"_s, u"Transactions: 7"_s };
    // 1499.5 rounds up to 1 500. Amounts under a thousand, such as 999, get no separator.
    QTest::newRow("half rounded up")
        << figuresAnswer(1499.5, 999, 12)
        << QStringList { u"Ventes du jour: 1"_s + nnbsp + u"500 FCFA"_s,
               u"Achats du jour: 999 FCFA"_s, u"Transactions: 12"_s };
    // A missing count and null purchases both show as 0.
    QTest::newRow("no count, null purchases")
        << bytes({ { "today_sales", 0 }, { "today_purchases", nullptr } })
        << QStringList { u"Ventes du jour: 0 FCFA"_s, u"Achats du jour: 0 FCFA"_s,
               u"Transactions: 0"_s };
}

void TestFirstView::figures()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, cards);

    HomeRig home(userNamed("Awa"), 200, answer);
    // Checked before any event is processed, so the summary area must start on the loading ring.
    QCOMPARE(home.header()->currentSummaryPage()->findChild<ProgressRing *>(),
        home.header()->loadingRing());
    QTRY_VERIFY(home.figuresShown());
    QCOMPARE(cardTexts(home.header()), cards);
}

void TestFirstView::retry_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");

    // Every kind of failure leads to the retry button: a refusal, a 401, a body that is not JSON,
    // and an amount sent as text.
    QTest::newRow("refused") << 500 << "{}"_ba;
    QTest::newRow("token refused") << 401 << R"({"message":"Unauthenticated."})"_ba;
    QTest::newRow("not json") << 200 << "<html>"_ba;
    QTest::newRow("amount as text") << 200 << R"({"today_sales":"12"})"_ba;
}

void TestFirstView::retry()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);

    HomeRig home(userNamed("Awa"), status, answer);
    QTRY_COMPARE(home.header()->currentSummaryPage()->findChild<QPushButton *>(),
        home.header()->retryButton());
    QCOMPARE(home.header()->retryButton()->text(), u"Réessayer"_s);
    // The rest of the screen still works.
    QTRY_COMPARE(home.header()->title(), u"Awa"_s);

    // The new answer is served before the click, so the retry receives it.
    home.rig.serve("GET", summaryPath, 200, figuresAnswer(3000, 0, 2));
    QTest::mouseClick(home.header()->retryButton(), Qt::LeftButton);
    // The loading state shows at once on click, before any event runs, so the figures are already
    // hidden.
    QVERIFY(!home.figuresShown());
    QTRY_VERIFY(home.figuresShown());
    QCOMPARE(home.header()->statCards().value(0)->value(), u"3"_s + nnbsp + u"000 FCFA"_s);
    // Two requests were made: the first load and the retry.
    QCOMPARE(home.rig.requestsTo(summaryPath).size(), 2);
}

void TestFirstView::cartBadge_data()
{
    // The badge counts lines, not quantities: lines of 1, 2.5 and 7 give "3", and one line of 12
    // gives "1".
    QTest::addColumn<QList<double>>("quantities"); // one line each
    QTest::addColumn<QString>("badge");

    QTest::newRow("empty cart") << QList<double> {} << QString();
    QTest::newRow("three lines of any quantity") << QList<double> { 1, 2.5, 7 } << u"3"_s;
    QTest::newRow("one line of twelve") << QList<double> { 12 } << u"1"_s;
}

void TestFirstView::cartBadge()
{
    QFETCH(QList<double>, quantities);
    QFETCH(QString, badge);

    HomeRig home;
    CartNotifier &cart = cartProvider(home.rig.scope);
    // Line ids start at 1, and each line's quantity is then set from the row data.
    for (qint64 id = 1; id <= quantities.size(); ++id) {
        cart.addItem(id, u"Produit %1"_s.arg(id), 100, 150);
        cart.updateQuantity(id, quantities[id - 1]);
    }
    CartBadgeButton *button = home.view->cartButton();
    QCOMPARE(button->badgeText(), badge);

    // What is drawn: the orange badge on the button's corner, or the page's ground there.
    const QImage drawn = button->grab().toImage();
    // The pixel 6 px in from the top-right corner must be the badge colour only when a badge is
    // shown.
    const QPoint corner(button->width() - 6, 6);
    QCOMPARE(drawn.pixelColor(corner) == HomePalette::badge, !badge.isEmpty());

    // The badge follows the cart.
    cart.addItem(99, u"Encore"_s, 10, 20);
    // One more line raises the count by one, for example from 3 to 4, with no event needed in
    // between.
    QCOMPARE(button->badgeText(), QString::number(quantities.size() + 1));
    cart.clear();
    QCOMPARE(button->badgeText(), QString());
    // With the cart cleared, there is no badge area left to draw.
    QVERIFY(button->badgeRect().isEmpty());
}

void TestFirstView::refresh_data()
{
    QTest::addColumn<bool>("listRead");
    QTest::addColumn<int>("listRequests");

    // A list nobody read is loaded once, by being read now.
    QTest::newRow("transaction list not read yet") << false << 1;
    QTest::newRow("transaction list already read") << true << 2;
}

void TestFirstView::refresh()
{
    QFETCH(bool, listRead);
    QFETCH(int, listRequests);

    HomeRig home;
    home.rig.serve("GET", transactionsPath, 200, emptyPage());
    if (listRead) {
        // Reading the provider starts its first load; the wait makes sure that request was made.
        transactionProvider(home.rig.scope);
        QTRY_COMPARE(home.rig.requestsTo(transactionsPath).size(), 1);
    }
    QTRY_VERIFY(home.figuresShown());
    QTRY_COMPARE(home.header()->title(), u"Awa Ndiaye"_s);

    // New answers are served before the click, so the refresh must fetch both the figures and the
    // user again.
    home.rig.serve("GET", summaryPath, 200, figuresAnswer(8000, 0, 3));
    home.rig.serve("GET", userPath, 200, userNamed("Awa Sow"));
    QCOMPARE(home.header()->refreshButton()->toolTip(), u"Rafraîchir"_s);
    QTest::mouseClick(home.header()->refreshButton(), Qt::LeftButton);

    // Refreshing hides the figures at once, as retry does.
    QVERIFY(!home.figuresShown());
    QTRY_VERIFY(home.figuresShown());
    // The third card is the transaction count, "3" in the new answer.
    QCOMPARE(home.header()->statCards().value(2)->value(), u"3"_s);
    QTRY_COMPARE(home.header()->title(), u"Awa Sow"_s);
    QCOMPARE(home.rig.requestsTo(summaryPath).size(), 2);
    // One request at start and one for the refresh, for both the figures and the user.
    QCOMPARE(home.rig.requestsTo(userPath).size(), 2);
    // Once nothing is in flight any more: a list loaded twice would show here.
    QVERIFY(home.rig.settle());
    QCOMPARE(home.rig.requestsTo(transactionsPath).size(), listRequests);
}

void TestFirstView::menu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("screen"); // the class of the screen opened on top, or empty
    QTest::addColumn<QString>("notice");

    const QString soon = u"Bientôt disponible"_s;
    // "Nouvelle vente" and "Nouvel achat" are not tiles; menu finds them through the large
    // buttons' labels.
    QTest::newRow("Nouvelle vente") << u"Nouvelle vente"_s << u"AjoutVenteView"_s << QString();
    QTest::newRow("Nouvel achat") << u"Nouvel achat"_s << QString() << soon;
    QTest::newRow("Produits") << u"Produits"_s << u"ProduitsView"_s << QString();
    for (const QString &later :
        { u"eMoney"_s, u"Impayés"_s, u"Rapports"_s, u"Catégories"_s, u"Compte"_s })
        QTest::newRow(qPrintable(later)) << later << QString() << soon;
}

void TestFirstView::menu()
{
    QFETCH(QString, entry);
    QFETCH(QString, screen);
    QFETCH(QString, notice);

    HomeRig home;
    QList<QString> labels;
    for (const ActionTile *tile : home.view->tiles())
        labels << tile->label();
    // The menu holds exactly these eight tiles, in this order.
    QCOMPARE(labels,
        QList<QString>({ u"eMoney"_s, u"Impayés"_s, u"Rapports"_s, u"Catégories"_s, u"Produits"_s,
            u"Compte"_s, u"Support"_s, u"Déconnexion"_s }));

    // tile() gives null when no tile has that label; the label is then compared with the two large
    // buttons'.
    QAbstractButton *control = home.view->tile(entry);
    if (!control && entry == home.view->cartButton()->label())
        control = home.view->cartButton();
    if (!control && entry == home.view->purchaseButton()->label())
        control = home.view->purchaseButton();
    QVERIFY2(control, qPrintable(entry));
    QTest::mouseClick(control, Qt::LeftButton);

    // The notice text is empty when no notice was shown.
    QCOMPARE(home.rig.noticeText(), notice);
    if (screen.isEmpty()) {
        QCOMPARE(home.rig.navigator.current(), home.view.data());
        // Entries not yet available leave the home screen current and show an amber notice.
        QCOMPARE(home.rig.notice()->background(), AppColors::noticeAmber);
        return;
    }
    // Three screens: the root, the home screen and the one just opened.
    QCOMPARE(home.rig.navigator.depth(), 3);
    // The class name comes from the data row and is checked with inherits.
    QVERIFY(home.rig.navigator.current()->inherits(qPrintable(screen)));
    // Back returns to the home screen.
    QVERIFY(home.rig.navigator.pop());
    QCOMPARE(home.rig.navigator.current(), home.view.data());
}

void TestFirstView::whatsApp_data()
{
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("notice");

    QTest::newRow("opened")
        << true
        << u"https://wa.test/+221770000000?text=Bonjour%2C%20j'ai%20besoin%20d'aide%20dans%20"
           u"l'utilisation%20de%20votre%20application%20tamsel."_s
        << QString();
    QTest::newRow("cannot be opened") << false << QString() << u"Impossible d'ouvrir WhatsApp"_s;
}

void TestFirstView::whatsApp()
{
    QFETCH(bool, opens);
    QFETCH(QString, opened);
    QFETCH(QString, notice);

    HomeRig home;
    // With nothingOpens set, the launcher refuses. asked records every attempt, and opened only
    // the links that did open.
    home.rig.app.urlLauncher.nothingOpens = !opens;
    QTest::mouseClick(home.view->tile(u"Support"_s), Qt::LeftButton);

    // Exactly one attempt, whether it opens or not.
    QCOMPARE(home.rig.app.urlLauncher.asked().size(), 1);
    QStringList sent;
    for (const QUrl &url : home.rig.app.urlLauncher.opened())
        sent << url.toString(QUrl::FullyEncoded);
    QCOMPARE(sent, opened.isEmpty() ? QStringList() : QStringList { opened });
    QCOMPARE(home.rig.noticeText(), notice);
}

void TestFirstView::pageLayout_data()
{
    QTest::addColumn<int>("scrolled"); // -1: to the end
    QTest::addColumn<int>("height");

    // The header height is 180 minus the scroll, but never less than 56. A scroll of 60 gives 120,
    // 124 gives 56, and any scroll past 124 still gives 56.
    QTest::newRow("top") << 0 << 180;
    QTest::newRow("part way") << 60 << 120;
    QTest::newRow("folded") << 124 << 56;
    QTest::newRow("end of the page") << -1 << 56;
}

void TestFirstView::pageLayout()
{
    QFETCH(int, scrolled);
    QFETCH(int, height);

    HomeRig home;
    QScrollBar *bar = home.view->page()->verticalScrollBar();
    // Even a page shorter than the window scrolls far enough to fold the header.
    QTRY_VERIFY(bar->maximum() >= 124);
    bar->setValue(scrolled < 0 ? bar->maximum() : scrolled);

    QCOMPARE(home.header()->height(), height);
    QCOMPARE(home.header()->width(), home.view->width());
    // Whatever the scroll, the header stays at the top of the view and spans its whole width.
    QCOMPARE(home.header()->geometry().top(), 0);
    // The menu keeps its four columns, each cell a little taller than wide.
    const QList<ActionTile *> tiles = home.view->tiles();
    // Tile 3 shares tile 0's row, and tile 4 starts the next row under it: four columns.
    QCOMPARE(tiles[3]->y(), tiles[0]->y());
    QCOMPARE(tiles[4]->x(), tiles[0]->x());
    // QRect::right() is x + width - 1, hence the - 1. What remains is the exact gap between
    // neighbouring tiles.
    QCOMPARE(tiles[1]->x() - tiles[0]->geometry().right() - 1, ActionsGrid::columnSpacing);
    QCOMPARE(tiles[4]->y() - tiles[0]->geometry().bottom() - 1, ActionsGrid::rowSpacing);
    // Width over height must be within 0.02 of the grid's aspect ratio.
    QVERIFY(qAbs(tiles[0]->width() / qreal(tiles[0]->height()) - ActionsGrid::aspectRatio) < 0.02);
    // The two large buttons line up with the menu's outer edges.
    const auto left = [&home](const QWidget *widget, const QRect &area) {
        return widget->mapTo(home.view.data(), area.topLeft()).x();
    };
    const auto right = [&home](const QWidget *widget, const QRect &area) {
        return widget->mapTo(home.view.data(), area.topRight()).x();
    };
    const BigActionButton *sale = home.view->cartButton();
    const BigActionButton *purchase = home.view->purchaseButton();
    // Each large button's body area, not its full rect, must line up with the outer edge of the
    // first or last tile in the row.
    QCOMPARE(left(sale, sale->bodyRect()), left(tiles[0], tiles[0]->rect()));
    QCOMPARE(right(purchase, purchase->bodyRect()), right(tiles[3], tiles[3]->rect()));
    QCOMPARE(sale->bodyRect().size(), purchase->bodyRect().size());
}

void TestFirstView::signOut_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QColor>("noticeText");
    QTest::addColumn<QColor>("noticeGround");

    // On success the notice has black text on the brand green, and a missing message shows as
    // "null". On failure it has red text on black, with the server's message for a 401 and the
    // generic text for a 500.
    QTest::newRow("server signs out")
        << 200 << R"({"message":"Déconnecté avec succès"})"_ba << u"Déconnecté avec succès"_s
        << AppColors::noticeBlack << AppColors::brandGreen;
    QTest::newRow("server signs out without message")
        << 200 << "{}"_ba << u"null"_s << AppColors::noticeBlack << AppColors::brandGreen;
    QTest::newRow("token no longer known")
        << 401 << R"({"message":"Unauthenticated."})"_ba << u"Unauthenticated."_s
        << AppColors::noticeRed << AppColors::noticeBlack;
    QTest::newRow("server refuses") << 500 << "{}"_ba << ServiceTexts::generic()
                                    << AppColors::noticeRed << AppColors::noticeBlack;
}

void TestFirstView::signOut()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, notice);
    QFETCH(QColor, noticeText);
    QFETCH(QColor, noticeGround);

    HomeRig home;
    home.rig.serve("POST", logoutPath, status, answer);
    // A stored userId, so the check below shows that sign-out empties the preferences.
    home.rig.app.preferences.values.insert(u"userId"_s, 5);
    QTRY_COMPARE(home.header()->title(), u"Awa Ndiaye"_s);

    QTest::mouseClick(home.view->tile(u"Déconnexion"_s), Qt::LeftButton);
    QPointer<LogoutDialog> dialog;
    // The assignment inside QTRY_VERIFY is doubled in parentheses. The dialog is found as a child
    // of the home screen.
    QTRY_VERIFY((dialog = home.view->findChild<LogoutDialog *>()));
    QCOMPARE(dialog->windowTitle(), u"Déconnexion"_s);
    QStringList shown;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        shown << label->text();
    QVERIFY(shown.contains(u"Voulez-vous vraiment vous déconnecter ?"_s));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);

    // Whatever the status, sign-out ends on the sign-in screen.
    QTRY_VERIFY(home.rig.navigator.current()->inherits("LoginView"));
    const QList<RecordedRequest> sent = home.rig.requestsTo(logoutPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method, u"POST"_s);
    // The request carries the stored token "tok-3", the same one that signOutDeclined finds kept.
    QCOMPARE(sent.first().header("Authorization"), "Bearer tok-3");
    // The local session is closed whatever the server said.
    QVERIFY(home.rig.app.preferences.values.isEmpty());
    const auto &user = userProvider(home.rig.scope).state();
    // The user state is loaded but empty, rather than loading or failed.
    QVERIFY(user.hasValue() && !user.value());
    QCOMPARE(home.rig.noticeText(), notice);
    QCOMPARE(home.rig.notice()->textColour(), noticeText);
    QCOMPARE(home.rig.notice()->background(), noticeGround);
    // Only the sign-in screen is left: back goes nowhere.
    QCOMPARE(home.rig.navigator.depth(), 1);
    // pop fails because the sign-in screen is the only one left.
    QVERIFY(!home.rig.navigator.pop());
    // The home screen is deleted later, from the event loop.
    QTRY_VERIFY(home.view.isNull());
}

void TestFirstView::signOutDeclined_data()
{
    QTest::addColumn<bool>("cancelPressed"); // otherwise the dialog is closed with Escape

    QTest::newRow("Annuler") << true;
    QTest::newRow("closed") << false;
}

void TestFirstView::signOutDeclined()
{
    QFETCH(bool, cancelPressed);

    HomeRig home;
    home.rig.serve("POST", logoutPath, 200, R"({"message":"ok"})"_ba);
    QTest::mouseClick(home.view->tile(u"Déconnexion"_s), Qt::LeftButton);
    QPointer<LogoutDialog> dialog;
    QTRY_VERIFY((dialog = home.view->findChild<LogoutDialog *>()));
    if (cancelPressed)
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    else
        QTest::keyClick(dialog, Qt::Key_Escape);
    // The dialog goes after the answer has been handed over.
    QTRY_VERIFY(dialog.isNull());
    // Runs any deferred handling of the declined answer, so a late logout request or a late pop
    // would show in the checks below.
    QCoreApplication::processEvents();

    // A declined sign-out sends nothing, stays on the home screen and keeps the stored token.
    QVERIFY(home.rig.requestsTo(logoutPath).isEmpty());
    QCOMPARE(home.rig.navigator.current(), home.view.data());
    QCOMPARE(home.rig.app.preferences.values.value(u"token"_s).toString(), u"tok-3"_s);
}

QTEST_MAIN(TestFirstView)
#include "tst_first_view.moc"
