// The presentation pieces every screen shares: the notice bar, the loading placeholder, the menu
// row, the form-field look and the status card.

#include "core/timing.h"
#include "views/constants.h"
#include "views/widgets/field_decoration.h"
#include "views/widgets/menu_item.h"
#include "views/widgets/notice_bar.h"
#include "views/widgets/shimmer.h"
#include "views/widgets/status_banner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

// A window the size of the application's smallest, with some content.
class Window : public QWidget
{
public:
    // Showing the window inside the constructor means every test starts with it already on screen.
    // The 500 × 800 size is what noticeBarPlacement's expected geometry is worked out from.
    explicit Window(double timingScale)
        : timing(timingScale)
    {
        resize(500, 800);
        auto *layout = new QVBoxLayout(this);
        content = new QLabel(u"Contenu"_s);
        layout->addWidget(content);
        setStyleSheet(u"background: white;"_s);
        NoticeBarHost::install(this, timing);
        show();
    }

    // The window holds the Timing it hands to the notice bar host, so the Timing lives exactly as
    // long as the window. Its scale is 1.0 in the placement and replacement tests and 0.01 where
    // the bar must go away within a QTRY wait.
    Timing timing;
    // Tests raise bars from this label rather than from the window.
    // NoticeBarHost::of(window.content) and NoticeBarHost::of(&window) are both expected to reach
    // the installed host.
    QLabel *content;
};

} // namespace

class TestSharedWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the compiled-in "assets" resource before any test builds a widget that may load
    // from it.
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    void noticeBarPlacement();
    void noticeBarGoesAfterItsTime();
    void noticeBarReplacesTheCurrentOne();
    void shimmerGradient_data();
    void shimmerGradient();
    void shimmerSweepsOnlyWhenShown();
    void menuItemActivation_data();
    void menuItemActivation();
    void fieldDecoration();
    void statusBannerButtons_data();
    void statusBannerButtons();
};

// With the 500-wide window, the bar is expected at x = 20 with width 460, keeping 20 pixels free
// on each side.
void TestSharedWidgets::noticeBarPlacement()
{
    Window window(1.0);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QColor text = AppColors::noticeGreen;
    const QColor background = AppColors::noticeBlack;
    NoticeBar *bar = simpleNoticeBarMethod(window.content, u"Produit ajouté"_s, text, background);

    QVERIFY(bar->isVisible());
    QCOMPARE(bar->text(), u"Produit ajouté"_s);
    QCOMPARE(bar->accessibleName(), u"Produit ajouté"_s);
    QCOMPARE(screenWidth(window.content), 500);
    QCOMPARE(bar->geometry().left(), 20);
    QCOMPARE(bar->geometry().width(), 500 - 2 * 20);
    // geometry().bottom() is inclusive, hence the extra 1: on the 800-high window the bar's last
    // row must be 789, leaving 10 free rows below it.
    QCOMPARE(window.height() - bar->geometry().bottom() - 1, 10);

    // Drawn over the content: the background colour inside, the window behind the rounded corner.
    const QImage shot = window.grab().toImage();
    const QRect g = bar->geometry();
    // Sampling 6 pixels in from the left edge stays clear of the rounded corner, whose outermost
    // pixel must show the white window instead.
    QCOMPARE(shot.pixelColor(g.left() + 6, g.center().y()), background);
    QCOMPARE(shot.pixelColor(g.left(), g.top()), QColor(Qt::white));
    // Glyph edges are anti-aliased, so only some pixels carry the exact text colour. The scan
    // stops at the first exact match anywhere inside the bar.
    bool textColourDrawn = false;
    for (int x = g.left(); x <= g.right() && !textColourDrawn; ++x) {
        for (int y = g.top(); y <= g.bottom() && !textColourDrawn; ++y)
            textColourDrawn = shot.pixelColor(x, y) == text;
    }
    QVERIFY(textColourDrawn);

    // It follows the window.
    window.resize(640, 900);
    // QTRY is needed because the bar's geometry follows the resize only after the resize event is
    // handled. 640 gives 600, and the 10-pixel bottom gap must survive.
    QTRY_COMPARE(bar->geometry().width(), 640 - 2 * 20);
    QCOMPARE(window.height() - bar->geometry().bottom() - 1, 10);
}

void TestSharedWidgets::noticeBarGoesAfterItsTime()
{
    Window window(0.01);
    QPointer<NoticeBar> bar = simpleNoticeBarMethod(
        window.content, u"Erreur"_s, AppColors::noticeRed, AppColors::noticeBlack);
    QVERIFY(bar && bar->isVisible());
    // QPointer becomes null once the bar is destroyed. The 0.01 scale is what lets its display
    // time end within QTRY's timeout.
    QTRY_VERIFY(bar.isNull());
    // Once the bar is gone, the host must stop reporting it as current.
    QCOMPARE(NoticeBarHost::of(&window)->current(), nullptr);
}

void TestSharedWidgets::noticeBarReplacesTheCurrentOne()
{
    Window window(1.0);
    QPointer<NoticeBar> first
        = simpleNoticeBarMethod(window.content, u"Un"_s, Qt::black, AppColors::noticeAmber);
    NoticeBar *second = simpleNoticeBarMethod(
        window.content, u"Deux"_s, AppColors::noticeGreen, AppColors::noticeBlack);
    // The first bar may be removed after the second call returns, hence QTRY. In the end only one
    // NoticeBar child may remain, and it is the second.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(NoticeBarHost::of(window.content)->current(), second);
    QCOMPARE(window.findChildren<NoticeBar *>().size(), 1);
}

void TestSharedWidgets::shimmerGradient_data()
{
    QTest::addColumn<qreal>("v");
    QTest::addColumn<qreal>("startX");
    QTest::addColumn<qreal>("endX");

    // A box 200 wide starting at x = 10: -1 is x = 10, 0 is x = 110, 1 is x = 210.
    QTest::newRow("sweep begins") << -1.5 << -140.0 << -40.0;
    QTest::newRow("middle") << 0.0 << 10.0 << 110.0;
    QTest::newRow("three quarters") << 0.5 << 60.0 << 160.0;
    QTest::newRow("sweep ends") << 1.5 << 160.0 << 260.0;
}

void TestSharedWidgets::shimmerGradient()
{
    QFETCH(qreal, v);
    const QLinearGradient gradient = Shimmer::gradientAt(v, QRectF(10, 0, 200, 40));
    QTEST(gradient.start().x(), "startX");
    QTEST(gradient.finalStop().x(), "endX");
    // Equal y at both ends makes the gradient strictly horizontal.
    QCOMPARE(gradient.start().y(), gradient.finalStop().y());

    const QGradientStops stops = gradient.stops();
    QCOMPARE(stops.size(), 3);
    QCOMPARE(stops.at(0).first, 0.0);
    QCOMPARE(stops.at(1).first, 0.5);
    QCOMPARE(stops.at(2).first, 1.0);
    QCOMPARE(stops.at(0).second, stops.at(2).second);
    QVERIFY(stops.at(1).second.lightness() < stops.at(0).second.lightness());
    // The ends share one colour, lighter than 220 on Qt's 0–255 lightness scale. The middle stop
    // is darker, which is the band that sweeps.
    QVERIFY(stops.at(0).second.lightness() > 220);
}

void TestSharedWidgets::shimmerSweepsOnlyWhenShown()
{
    const Timing timing(0.5);
    QWidget host;
    auto *placeholder = new Shimmer(14, timing, &host);
    // The duration comes out of the Timing. With a scale of 0.5 this shimmer is expected to report
    // 550.
    QCOMPARE(placeholder->sweepDuration(), 550);
    QVERIFY(!placeholder->isSweeping());

    host.show();
    // The sweep starts when the parent is shown, not at construction. QTRY then waits for the
    // first animation step to move the position past sweepStart without exceeding sweepEnd.
    QVERIFY(placeholder->isSweeping());
    QTRY_VERIFY(placeholder->sweepPosition() > Shimmer::sweepStart);
    QVERIFY(placeholder->sweepPosition() <= Shimmer::sweepEnd);

    // Hiding the placeholder alone stops the sweep, even though its host stays shown.
    placeholder->hide();
    QVERIFY(!placeholder->isSweeping());
}

void TestSharedWidgets::menuItemActivation_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click on the icon") << u"icon"_s;
    QTest::newRow("click on the chevron") << u"chevron"_s;
    QTest::newRow("space") << u"space"_s;
    QTest::newRow("enter") << u"enter"_s;
}

// Clicks 20 pixels in from either end and both Space and Return must each run the action exactly
// once. QTRY allows the action to run after the event has been handled.
void TestSharedWidgets::menuItemActivation()
{
    QFETCH(QString, how);
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    int runs = 0;
    auto *item = new MenuItem(u"settings"_s, u"Paramètres"_s, [&runs] { ++runs; });
    layout->addWidget(item);
    host.resize(400, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QCOMPARE(item->accessibleName(), u"Paramètres"_s);
    QCOMPARE(item->focusPolicy(), Qt::StrongFocus);
    if (how == u"icon") {
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(20, item->height() / 2));
    } else if (how == u"chevron") {
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(item->width() - 20, item->height() / 2));
    } else {
        // Key events reach the item only when it has focus; the StrongFocus policy checked above
        // is what lets setFocus take.
        item->setFocus();
        QTest::keyClick(item, how == u"space" ? Qt::Key_Space : Qt::Key_Return);
    }
    QTRY_COMPARE(runs, 1);
}

void TestSharedWidgets::fieldDecoration()
{
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *editor = new QLineEdit;
    FieldDecoration *field = inputDecorationMethod(u"Prix de vente"_s, editor);
    layout->addWidget(field);
    layout->addWidget(new QLineEdit);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // The label sits inside the grey box, above the editor.
    auto *label = field->findChild<QLabel *>(u"fieldLabel"_s);
    auto *error = field->findChild<QLabel *>(u"fieldError"_s);
    QVERIFY(label && error);
    QCOMPARE(label->text(), u"Prix de vente"_s);
    // Label and editor share one parent, the grey box, and the label's bottom edge is at or above
    // the editor's top.
    QCOMPARE(label->parentWidget(), editor->parentWidget());
    QVERIFY(label->geometry().bottom() <= editor->geometry().top());
    QCOMPARE(editor->accessibleName(), u"Prix de vente"_s);
    editor->setText(u"1500"_s);
    // Entering text leaves the label visible.
    QVERIFY(label->isVisible());

    // A click anywhere in the box, even on the label, puts the cursor in the field.
    QTest::mouseClick(label->parentWidget(), Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(editor->hasFocus());

    field->setErrorText(u"Prix obligatoire"_s);
    QCOMPARE(field->errorText(), u"Prix obligatoire"_s);
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), u"Prix obligatoire"_s);
    // The error label's position settles only after the layout reacts to it being shown, hence
    // QTRY. It ends up entirely below the grey box.
    QTRY_VERIFY(error->geometry().top() > label->parentWidget()->geometry().bottom());
    // An empty string clears the error and hides its label.
    field->setErrorText(QString());
    QVERIFY(!error->isVisible());
}

void TestSharedWidgets::statusBannerButtons_data()
{
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<bool>("primaryShown");
    QTest::addColumn<bool>("secondaryShown");

    QTest::newRow("both") << u"Réessayer"_s << u"Ignorer et continuer"_s << true << true;
    QTest::newRow("primary only") << u"Vérifier à nouveau"_s << QString() << true << false;
    // A secondary label without a primary shows neither button, so the expected button count is
    // primaryShown + secondaryShown.
    QTest::newRow("secondary without primary") << QString() << u"Ignorer"_s << false << false;
    QTest::newRow("none") << QString() << QString() << false << false;
}

void TestSharedWidgets::statusBannerButtons()
{
    QFETCH(QString, primary);
    QFETCH(QString, secondary);
    QFETCH(bool, primaryShown);
    QFETCH(bool, secondaryShown);

    int primaryRuns = 0;
    int secondaryRuns = 0;
    StatusBannerContent content;
    content.iconName = u"wifi_lock"_s;
    content.accent = AppColors::amber;
    content.title = u"Titre"_s;
    content.message = u"Message"_s;
    content.primaryLabel = primary;
    content.primaryAction = [&primaryRuns] { ++primaryRuns; };
    content.secondaryLabel = secondary;
    content.secondaryAction = [&secondaryRuns] { ++secondaryRuns; };
    StatusBanner banner(content);
    // The width is fixed at 452 and the height is taken from the banner's own size hint.
    banner.resize(452, banner.sizeHint().height());
    banner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banner));

    const QList<QPushButton *> buttons = banner.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), int(primaryShown) + int(secondaryShown));
    if (!primaryShown)
        return;
    QPushButton *first = banner.primaryButton();
    QCOMPARE(first->text(), primary);
    QTest::mouseClick(first, Qt::LeftButton);
    // The counter is checked straight after the click, so the primary action must run
    // synchronously.
    QCOMPARE(primaryRuns, 1);
    if (!secondaryShown)
        return;

    QPushButton *second = banner.secondaryButton();
    QCOMPARE(second->text(), secondary);
    // Left of the primary, same width.
    QVERIFY(second->geometry().right() < first->geometry().left());
    // Both buttons must be the same width, with the secondary entirely left of the primary.
    QCOMPARE(second->width(), first->width());
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(secondaryRuns, 1);
    // Clicking the secondary must not run the primary action a second time.
    QCOMPARE(primaryRuns, 1);
}

QTEST_MAIN(TestSharedWidgets)
#include "tst_shared_widgets.moc"
