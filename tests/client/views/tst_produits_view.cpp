// The products screen: what it shows for each state of the catalogue, the search typed in the
// field and cleared by the cross, what managers and cashiers see, the picture boxes, the grid's
// geometry, the taps, the pull-down reload and "Reconnectez-vous".

#include "platform/network_images.h"
#include "providers/product_provider.h"
#include "providers/user_roles_provider.h"
#include "screen_rig.h"
#include "views/auth/login_view.h"
#include "views/product/catalogue_colors.h"
#include "views/product/product_cell_delegate.h"
#include "views/product/product_list_model.h"
#include "views/product/produits_view.h"
#include "views/widgets/menu_item.h"
#include "views/widgets/progress_ring.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using ScreenTest::bytes;
using Json = nlohmann::json;

namespace
{

// The 3 at the end of this path matches the shop id that shopWith answers with.
const QString productsPath = u"/api/products/3"_s;
const QString shopPath = u"/api/shop"_s;
// This is the notice the taps test expects for a product with an id and for the "Produit" button.
const QString comingSoon = u"Bientôt disponible"_s;

Json image(const Json &path)
{
    return { { "id", 1 }, { "product_id", 1 }, { "media_url", path }, { "media_type", "image" },
        { "is_primary", 1 } };
}

// Only id, name, stock and images vary; every other field is fixed. Images default to an empty
// array, which is how "Sans image" gets no picture.
Json product(const Json &id, const Json &name, const Json &stock, Json images = Json::array())
{
    return { { "id", id }, { "name", name }, { "description", nullptr }, { "sale_price", "500.00" },
        { "purchase_price", "300.00" }, { "type", "product" }, { "stock_quantity", stock },
        { "shop_id", 3 }, { "category", nullptr }, { "slug", nullptr }, { "images", images } };
}

QByteArray catalogue(const Json &products)
{
    return bytes(products);
}

// Five products in catalogue order: product 3 has a null stock and product 5 a null name. search
// expects the nameless one to show as an empty string.
QByteArray bags()
{
    return catalogue(Json::array({ product(1, "Sacoche", 4), product(2, "grand SAC", 12),
        product(3, "sac", nullptr), product(4, "Riz", 30), product(5, nullptr, 1) }));
}

// The role name decides the profile. profiles expects "Gestionnaire" to act as manager and
// "Caissier" as cashier, the default.
QByteArray shopWith(const char *role)
{
    return bytes({ { "shop", { { "id", 3 }, { "name", "Boutique Awa" } } },
        { "roles", Json::array({ { { "id", 1 }, { "name", role } } }) } });
}

// A solid red 60×60 PNG, so any pixel inside a loaded picture box reads pure red.
QByteArray redPng()
{
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// The products screen over a scripted catalogue and shop, shown in the rig's window.
struct Shown {
    ScreenTest::Rig rig;
    QPointer<ProduitsView> view;

    explicit Shown(const QByteArray &products, int status = 200, const char *role = "Caissier")
    {
        rig.serve("GET", productsPath, status, products);
        rig.serve("GET", shopPath, 200, shopWith(role));
        view = new ProduitsView(rig.scope);
    }
    ~Shown() { rig.settle(); }

    bool start() { return rig.start(view); }
    // Waits until products are no longer loading and roles are known, both needed before the body
    // and the manager parts are settled. It returns false on timeout, so QVERIFY fails.
    bool loaded()
    {
        return QTest::qWaitFor([this] {
            return !productProvider(rig.scope).state().isLoading()
                && !userRolesProvider(rig.scope).state().isEmpty();
        });
    }

    QStringList shownNames() const
    {
        QStringList names;
        const ProductListModel *model = view->shownProducts();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row).data(ProductListModel::NameRole).toString();
        return names;
    }

    // The rectangle is in viewport coordinates, which pixel() and tap() use as they are.
    QRect cell(int row) const
    {
        return view->grid()->visualRect(view->shownProducts()->index(row));
    }
    // Grabs the viewport as painted now. A caller waiting on a download must retry, as
    // pictureBoxes does with QTRY.
    QColor pixel(const QPoint &at) const
    {
        return view->grid()->viewport()->grab().toImage().pixelColor(at);
    }
    void tap(int row)
    {
        QTest::mouseClick(view->grid()->viewport(), Qt::LeftButton, {}, cell(row).center());
    }
};

} // namespace

class TestProduitsView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    // An error body shows "Erreur: " plus the reason, and only the 401 row shows
    // "Reconnectez-vous". In the unreadable row the product id is the string "7", which fails the
    // read.
    void bodyFollowsTheCatalogue_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message"); // empty: the grid shows
        QTest::addColumn<bool>("reconnect");
        QTest::addColumn<int>("rows");

        QTest::newRow("catalogue") << 200 << bags() << QString() << false << 5;
        QTest::newRow("empty catalogue")
            << 200 << catalogue(Json::array()) << QString() << false << 0;
        QTest::newRow("authorisation refused")
            << 401 << QByteArray("{}") << u"Erreur: Autorisation requière"_s << true << 0;
        QTest::newRow("server error") << 500 << QByteArray("{}")
                                      << u"Erreur: Une erreur s'est produite, assurez-vous des "
                                         "informations saisies et réessayez!"_s
                                      << false << 0;
        QTest::newRow("unreadable answer")
            << 200 << QByteArray("[{\"id\":\"7\"}]")
            << u"Erreur: Erreur de connexion/communication avec server"_s << false << 0;
    }
    void bodyFollowsTheCatalogue()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(bool, reconnect);
        QFETCH(int, rows);

        Shown shown(answer, status);
        // The loading ring must be in the body before start(), while no answer has arrived yet.
        auto *ring = shown.view->currentBody()->findChild<ProgressRing *>();
        QVERIFY(ring);
        QVERIFY(shown.start());
        QVERIFY(shown.loaded());

        if (message.isEmpty()) {
            QCOMPARE(shown.view->currentBody()->findChild<QListView *>(), shown.view->grid());
            QCOMPARE(shown.view->shownProducts()->rowCount(), rows);
            QCOMPARE(shown.view->emptyLabel()->isVisible(), rows == 0);
            // The empty label keeps its text in every case; only its visibility depends on zero
            // rows.
            QCOMPARE(shown.view->emptyLabel()->text(), u"Aucun produit trouvé"_s);
        } else {
            QCOMPARE(shown.view->messageLabel()->text(), message);
            QVERIFY(shown.view->messageLabel()->isVisible());
            QCOMPARE(shown.view->reconnectItem()->isVisible(), reconnect);
            QCOMPARE(shown.view->reconnectItem()->text(), u"Reconnectez-vous"_s);
        }
    }

    // Typing "Sac" keeps Sacoche, grand SAC and sac, since the view lower-cases the query. "sac "
    // matches nothing in bags(), because no name holds "sac" followed by a space.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("nothing typed")
            << QString()
            << QStringList { u"Sacoche"_s, u"grand SAC"_s, u"sac"_s, u"Riz"_s, QString() };
        QTest::newRow("Sac in any case")
            << u"Sac"_s << QStringList { u"Sacoche"_s, u"grand SAC"_s, u"sac"_s };
        QTest::newRow("sac followed by a space") << u"sac "_s << QStringList();
        QTest::newRow("no match") << u"mil"_s << QStringList();
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        Shown shown(bags());
        QVERIFY(shown.start());
        QVERIFY(shown.loaded());

        QTest::keyClicks(shown.view->searchField(), typed);
        QCOMPARE(shown.view->query(), typed.toLower());
        QCOMPARE(shown.shownNames(), names);
        QCOMPARE(shown.view->emptyLabel()->isVisible(), names.isEmpty());
        // The cross while the field holds text, the search icon otherwise.
        QCOMPARE(shown.view->clearButton()->isVisible(), !typed.isEmpty());
        QCOMPARE(shown.view->searchIcon()->isVisible(), typed.isEmpty());
        QVERIFY(shown.view->searchField()->isEnabled());
    }

    // Focus is given to the field first, so its loss after the cross is a real change. Clearing
    // restores all five rows and swaps the cross back for the search icon.
    void crossEmptiesTheSearch()
    {
        Shown shown(bags());
        QVERIFY(shown.start());
        QVERIFY(shown.loaded());
        shown.view->searchField()->setFocus();
        QTest::keyClicks(shown.view->searchField(), u"riz"_s);
        QCOMPARE(shown.shownNames(), QStringList { u"Riz"_s });

        QTest::mouseClick(shown.view->clearButton(), Qt::LeftButton);
        QCOMPARE(shown.view->searchField()->text(), QString());
        QCOMPARE(shown.view->query(), QString());
        QCOMPARE(shown.view->shownProducts()->rowCount(), 5);
        QVERIFY(!shown.view->searchField()->hasFocus());
        QVERIFY(shown.view->searchIcon()->isVisible());
        QVERIFY(!shown.view->clearButton()->isVisible());
    }

    void profiles_data()
    {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<bool>("manager");

        QTest::newRow("cashier") << QByteArray("Caissier") << false;
        QTest::newRow("manager") << QByteArray("Gestionnaire") << true;
    }
    // Managers see the "Produit" button and the stock disc; cashiers see neither.
    void profiles()
    {
        QFETCH(QByteArray, role);
        QFETCH(bool, manager);
        Shown shown(bags(), 200, role.constData());
        QVERIFY(shown.start());
        QVERIFY(shown.loaded());

        QCOMPARE(shown.view->addProductButton()->isVisible(), manager);
        QCOMPARE(shown.view->addProductButton()->text(), u"Produit"_s);
        QCOMPARE(shown.view->cellDelegate()->showsStock(), manager);
        // The disc of the first cell, painted or not.
        const QRect cell = shown.cell(0);
        // The disc is placed for the first cell with its stock text "4". The sample sits 3 px
        // inside its left edge at mid height, and must be teal only for a manager.
        const QRect disc = ProductCellDelegate::discRect(cell, u"4"_s);
        const QColor atDisc = shown.pixel(QPoint(disc.left() + 3, disc.center().y()));
        QCOMPARE(atDisc == CatalogueColors::teal, manager);
        // Its text: the stock, "null" for a product without one.
        const auto stockOf = [&](int row) {
            return ProductCellDelegate::stockText(
                shown.view->shownProducts()->index(row).data(ProductListModel::StockRole));
        };
        QCOMPARE(stockOf(1), u"12"_s);
        QCOMPARE(stockOf(2), u"null"_s);
    }

    // Product 1's first image has no path, so its later picture must never be requested. Product 2
    // loads red, product 3 gets a 404 and product 4 has no images.
    void pictureBoxes()
    {
        const QString red = u"/storage/products/red.png"_s;
        const QString later = u"/storage/products/later.png"_s;
        const QString missing = u"/storage/products/missing.png"_s;
        Shown shown(catalogue(Json::array({
            product(
                1, "Sans chemin", 1, Json::array({ image(nullptr), image(later.toStdString()) })),
            product(2, "Rouge", 1, Json::array({ image(red.toStdString()) })),
            product(3, "Perdue", 1, Json::array({ image(missing.toStdString()) })),
            product(4, "Sans image", 1),
        })));
        shown.rig.server.answer("GET", red, { 200, redPng(), "image/png" });
        shown.rig.server.answer("GET", later, { 200, redPng(), "image/png" });
        shown.rig.server.answer("GET", missing, { 404, "{}", "application/json" });
        QVERIFY(shown.start());
        QVERIFY(shown.loaded());
        NetworkImages &images = shown.rig.app.images;
        // The failed image is looked up by the server base URL followed by its path.
        const QString missingUrl = shown.rig.server.baseUrl() + missing;

        // The download and the repaint that follows are asynchronous, so this retries until the
        // centre of the second cell's box reads red.
        QTRY_COMPARE(
            shown.pixel(ProductCellDelegate::pictureBox(shown.cell(1)).center()), QColor(Qt::red));
        QTRY_COMPARE(images.image(missingUrl).status, NetworkImages::Status::failed);
        const QPoint missingCentre = ProductCellDelegate::pictureBox(shown.cell(2)).center();
        // For the failed picture, the pixel 8 px left of the box centre must be the error colour.
        QCOMPARE(shown.pixel(missingCentre - QPoint(8, 0)), CatalogueColors::pictureError);
        // Rows 0 and 3 show only the plain box colour: one has no usable first path, the other no
        // images.
        for (const int row : { 0, 3 }) {
            QCOMPARE(shown.pixel(ProductCellDelegate::pictureBox(shown.cell(row)).center()),
                CatalogueColors::pictureBox);
        }
        // Asked once however often the grid repaints; never the later picture of product 1.
        shown.view->grid()->viewport()->repaint();
        QCOMPARE(shown.rig.requestsTo(red).size(), 1);
        QCOMPARE(shown.rig.requestsTo(missing).size(), 1);
        QCOMPARE(shown.rig.requestsTo(later).size(), 0);
    }

    // Three cells share a row with 8 px between them. The gap is left − right − 1 because
    // QRect::right() is left + width − 1. The fourth cell starts a new row under the first, 8 px
    // lower. Width is three quarters of height within 1 px, with a 16 px margin on each side.
    void gridOfThreeColumns()
    {
        Shown shown(bags());
        QVERIFY(shown.start());
        QVERIFY(shown.loaded());
        const QRect first = shown.cell(0);
        const QRect second = shown.cell(1);
        const QRect third = shown.cell(2);
        const QRect fourth = shown.cell(3);

        QCOMPARE(second.top(), first.top());
        QCOMPARE(third.top(), first.top());
        QCOMPARE(second.left() - first.right() - 1, 8);
        QCOMPARE(fourth.left(), first.left());
        QCOMPARE(fourth.top() - first.bottom() - 1, 8);
        QVERIFY(qAbs(first.width() - 0.75 * first.height()) <= 1.0);
        const QPoint inScreen = shown.view->grid()->viewport()->mapTo(shown.view, first.topLeft());
        QCOMPARE(inScreen.x(), 16);
        QVERIFY(shown.view->width() - 1
                - shown.view->grid()->viewport()->mapTo(shown.view, third.topRight()).x()
            >= 16);
    }

    // Row 0 has id 7 and shows the notice. Row 1 has a null id, and tapping it must show nothing.
    // The manager role is used so that the button is visible.
    void taps_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("notice");

        QTest::newRow("product with an id") << u"product 0"_s << comingSoon;
        QTest::newRow("product without id") << u"product 1"_s << QString();
        QTest::newRow("Produit button") << u"button"_s << comingSoon;
    }
    void taps()
    {
        QFETCH(QString, target);
        QFETCH(QString, notice);
        Shown shown(catalogue(Json::array({ product(7, "Savon", 3), product(nullptr, "Bol", 2) })),
            200, "Gestionnaire");
        QVERIFY(shown.start());
        QVERIFY(shown.loaded());

        if (target == u"button"_s)
            QTest::mouseClick(shown.view->addProductButton(), Qt::LeftButton);
        else
            shown.tap(target.back().digitValue());
        QCOMPARE(shown.rig.noticeText(), notice);
        QCOMPARE(shown.rig.navigator.current(), shown.view.data());
    }

    // The search is typed before the reload, and a second catalogue is served for the next
    // request. Dragging 90 px down from near the top of the viewport must request the products
    // again.
    void pullDownReloads()
    {
        Shown shown(bags());
        QVERIFY(shown.start());
        QVERIFY(shown.loaded());
        QTest::keyClicks(shown.view->searchField(), u"sac"_s);
        shown.rig.serve("GET", productsPath, 200,
            catalogue(Json::array({ product(8, "Savon", 2), product(9, "Sac de riz", 5) })));

        QWidget *viewport = shown.view->grid()->viewport();
        const QPoint top(viewport->width() / 2, 5);
        QTest::mousePress(viewport, Qt::LeftButton, {}, top);
        QTest::mouseMove(viewport, top + QPoint(0, 90));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, top + QPoint(0, 90));

        QTRY_COMPARE(shown.rig.requestsTo(productsPath).size(), 2);
        QVERIFY(shown.loaded());
        // The new list, still narrowed by the search; the release opened nothing.
        QTRY_COMPARE(shown.shownNames(), QStringList { u"Sac de riz"_s });
        QCOMPARE(shown.rig.noticeText(), QString());
    }

    // After a 401 the reconnect item signs out. The login screen becomes the only screen, with
    // nothing left in preferences.
    void reconnectSignsOut()
    {
        Shown shown(QByteArray("{}"), 401);
        QVERIFY(shown.start());
        QVERIFY(shown.loaded());
        QVERIFY(shown.view->reconnectItem()->isVisible());

        QTest::mouseClick(shown.view->reconnectItem(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<LoginView *>(shown.rig.navigator.current()));
        QCOMPARE(shown.rig.navigator.depth(), 1);
        QVERIFY(shown.rig.app.preferences.values.isEmpty());
    }
};

QTEST_MAIN(TestProduitsView)
#include "tst_produits_view.moc"
