// The splash screen's network check and where it leads, driven through fake connectivity and
// name lookups with a Timing scaled down.

#include "core/provider_scope.h"
#include "support/test_app_context.h"
#include "views/auth/login_view.h"
#include "views/master_app.h"
#include "views/my_app.h"
#include "views/splash_screen.h"
#include "views/widgets/progress_ring.h"
#include "views/widgets/status_banner.h"

#include <QAccessible>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Mode = FakeHostResolver::Mode;

namespace
{

// Every lookup the splash screen makes is expected to be for this name. detectNetwork compares the
// resolver's record against 0 or 1 copies of it.
const QString probeHost = u"probe.tamsel.test"_s;

// Splits a comma-separated list, ignoring empty parts, so an empty string gives an empty set. A
// name missing from the table inserts a default-constructed ConnectionKind, as QHash::value does.
ConnectionKinds kindsFrom(const QString &text)
{
    static const QHash<QString, ConnectionKind> byName { { u"none"_s, ConnectionKind::None },
        { u"mobile"_s, ConnectionKind::Mobile }, { u"wifi"_s, ConnectionKind::Wifi },
        { u"ethernet"_s, ConnectionKind::Ethernet }, { u"vpn"_s, ConnectionKind::Vpn },
        { u"bluetooth"_s, ConnectionKind::Bluetooth },
        { u"satellite"_s, ConnectionKind::Satellite }, { u"other"_s, ConnectionKind::Other } };
    ConnectionKinds kinds;
    for (const QString &name : text.split(u',', Qt::SkipEmptyParts))
        kinds.insert(byName.value(name));
    return kinds;
}

// What the bottom of the splash screen says, read from its widgets.
struct BannerText {
    QString icon;
    QString title;
    QString message;
    QString primary;
    QString secondary;
    // True when any ProgressRing exists anywhere under the banner.
    bool spinner = false;
    QStringList accessible; // every name in the accessibility tree under the banner
};

// Walks the tree depth-first and records each node's non-empty Name before its children's. A null
// interface ends that branch.
void collectAccessibleNames(QAccessibleInterface *node, QStringList &names)
{
    if (!node)
        return;
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty())
        names << name;
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessibleNames(node->child(i), names);
}

// A StatusBanner is read through its accessors, with a missing button read as an empty string. Any
// other banner, such as the plain "checking" look, yields only the text of its first QLabel.
// Fields left empty compare equal to the QString() entries in banner_data.
BannerText readBanner(QWidget *banner)
{
    BannerText text;
    text.spinner = banner->findChild<ProgressRing *>() != nullptr;
    if (auto *card = qobject_cast<StatusBanner *>(banner)) {
        text.icon = card->iconName();
        text.title = card->title();
        text.message = card->message();
        text.primary = card->primaryButton() ? card->primaryButton()->text() : QString();
        text.secondary = card->secondaryButton() ? card->secondaryButton()->text() : QString();
    } else if (auto *label = banner->findChild<QLabel *>()) {
        text.message = label->text();
    }
    collectAccessibleNames(QAccessible::queryAccessibleInterface(banner), text.accessible);
    return text;
}

// Returns the first button whose text matches exactly, or nullptr. Callers check the result with
// QVERIFY before clicking.
QPushButton *buttonLabelled(QWidget *banner, const QString &label)
{
    for (QPushButton *button : banner->findChildren<QPushButton *>()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// The application window on a test context, with its splash screen, not yet shown.
class SplashRig
{
public:
    // ctx is declared before scope, so it is built first and the scope is created over
    // ctx.context. probeHost is set before build() so the splash screen's lookups use it.
    explicit SplashRig(double timingScale)
        : ctx(timingScale)
        , scope(ctx.context)
    {
        ctx.settings.probeHost = probeHost;
    }

    ~SplashRig()
    {
        // A lookup that never answered is ended here, while the resolver can still deliver it.
        ctx.resolver.release();
        // Events are processed here, in the destructor body, so the released lookup is delivered
        // before any member of the rig is destroyed.
        QCoreApplication::processEvents();
    }

    // Kept apart from the constructor so a test can set connectivity, resolver and preferences
    // first. The splash screen is whatever the new app's navigator shows first; QPointer lets
    // tests see it deleted.
    void build()
    {
        app = std::make_unique<MyApp>(scope);
        splash = qobject_cast<SplashScreen *>(app->navigator().current());
    }

    Navigator &navigator() { return app->navigator(); }
    // Matches by QObject::inherits on the current screen. Returns false while the navigator has no
    // screen.
    bool onScreen(const char *className)
    {
        Screen *current = navigator().current();
        return current && current->inherits(className);
    }

    // Waits until the first check is a third into its pause (after the minimum time).
    bool waitIntoPause()
    {
        bool done = false;
        // The wait runs on the same scaled Timing as the splash screen, so it ends at the same
        // point of the splash screen's own schedule. qWaitFor spins the event loop for at most ten
        // seconds meanwhile.
        waitFor(ctx.timing, Timing::splashMinimum + Timing::splashPause / 3, done);
        return QTest::qWaitFor([&done] { return done; }, 10'000);
    }

    // Lets every wait a check may have started run out, so that nothing is left half-way when
    // the test ends and late steps get their chance to misbehave.
    bool settle()
    {
        bool done = false;
        // The sum of minimum time, pause and lookup limit is taken as the longest stretch one
        // check can run.
        waitFor(ctx.timing, Timing::splashMinimum + Timing::splashPause + Timing::hostLookupLimit,
            done);
        return QTest::qWaitFor([&done] { return done; }, 10'000);
    }

    TestAppContext ctx;
    ProviderScope scope;
    std::unique_ptr<MyApp> app;
    QPointer<SplashScreen> splash;

private:
    // The coroutine only sets the caller's flag after the delay. The caller polls the flag through
    // qWaitFor, which keeps the event loop turning so the delay can fire.
    static QCoro::Task<> waitFor(
        const Timing &timing, std::chrono::milliseconds duration, bool &done)
    {
        co_await timing.delay(duration);
        done = true;
    }
};

std::chrono::milliseconds atLeast(const Timing &timing, std::chrono::milliseconds unscaled)
{
    // Coarse timers may fire a little early.
    return std::chrono::milliseconds(timing.scaled(unscaled).count() * 9 / 10);
}

} // namespace

class TestSplashScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Q_INIT_RESOURCE(assets);
        // NetworkStatus must be a registered metatype for QSignalSpy to record statusChanged
        // arguments and for the data tables to hold it.
        qRegisterMetaType<NetworkStatus>();
    }

    void banner_data();
    void banner();
    void detectNetwork_data();
    void detectNetwork();
    void movesOnByItself_data();
    void movesOnByItself();
    void buttonLeavesAtOnce_data();
    void buttonLeavesAtOnce();
    void noConnectionWaitsForTheUser();
    void retryDuringPauseNavigatesOnce();
    void navigateNext_data();
    void navigateNext();
};

void TestSplashScreen::banner_data()
{
    QTest::addColumn<QString>(
        "kinds"); // empty with show == false: the first look, before any check
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("lookup");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("spinner");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");

    // With show false, the banner is read before the app is shown and no check has run. Only the
    // message and the spinner are set.
    QTest::newRow("checking") << QString() << false << int(Mode::Answer) << QString() << QString()
                              << u"Vérification du réseau…"_s << true << QString() << QString();
    QTest::newRow("wifi") << u"wifi"_s << true << int(Mode::Answer) << u"wifi"_s
                          << u"Connexion WiFi active"_s << u"Chargement en cours…"_s << true
                          << QString() << QString();
    QTest::newRow("cellular") << u"mobile"_s << true << int(Mode::Answer)
                              << u"signal_cellular_alt"_s << u"Connexion mobile détectée"_s
                              << u"Pour de meilleures performances, connectez-vous à un WiFi."_s
                              << true << u"Continuer quand même"_s << QString();
    // With a WiFi link up, a socket error from the lookup gives the restricted-network banner: no
    // spinner, and both a retry and a skip button.
    QTest::newRow("publicWifi")
        << u"wifi"_s << true << int(Mode::SocketError) << u"wifi_lock"_s
        << u"WiFi restreint ou portail captif"_s
        << u"Ce réseau bloque probablement l'application.\nOuvrez un navigateur pour accepter les "
           u"conditions du réseau, ou changez de WiFi."_s
        << false << u"Réessayer"_s << u"Ignorer et continuer"_s;
    QTest::newRow("none")
        << QString() << true << int(Mode::Answer) << u"wifi_off"_s << u"Aucune connexion réseau"_s
        << u"Activez le WiFi ou les données mobiles pour utiliser l'application."_s << false
        << u"Vérifier à nouveau"_s << QString();
}

void TestSplashScreen::banner()
{
    QFETCH(QString, kinds);
    QFETCH(bool, show);
    QFETCH(int, lookup);

    SplashRig rig(0.01);
    rig.ctx.connectivity.kinds = kindsFrom(kinds);
    rig.ctx.resolver.mode = Mode(lookup);
    rig.build();
    QVERIFY(rig.splash);

    // The banner is read the moment the check settles, before any pause moves the screen on.
    std::optional<BannerText> seen;
    // Only the first emission is read, so the banner is captured as the check settles and before
    // any pause replaces the screen.
    connect(rig.splash, &SplashScreen::statusChanged, this, [&rig, &seen] {
        if (!seen)
            seen = readBanner(rig.splash->banner());
    });
    if (show)
        rig.app->show();
    else
        seen = readBanner(rig.splash->banner());
    // This runs straight after show() with no wait. For the shown rows, statusChanged must
    // therefore be emitted before show() returns.
    QVERIFY(seen.has_value());

    QTEST(seen->icon, "icon");
    QTEST(seen->title, "title");
    QTEST(seen->message, "message");
    QTEST(seen->spinner, "spinner");
    QTEST(seen->primary, "primary");
    QTEST(seen->secondary, "secondary");
    // Each non-empty text shown must also be reachable as a name in the accessibility tree.
    for (const QString &text : { seen->title, seen->message, seen->primary, seen->secondary }) {
        if (!text.isEmpty())
            QVERIFY2(seen->accessible.contains(text), qPrintable(text));
    }
    // Settling lets pauses and lookups started by the check run out before the rig is destroyed.
    QVERIFY(rig.settle());
}

void TestSplashScreen::detectNetwork_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<bool>("sourceFails");
    QTest::addColumn<int>("lookup");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<NetworkStatus>("expected");
    QTest::addColumn<int>("lookups");

    const QStringList found { u"93.184.216.34"_s };
    // Any WiFi or ethernet link, even alongside mobile, leads to exactly one lookup. An answer
    // whose first address is non-empty gives wifi.
    QTest::newRow("wifi, host resolves")
        << u"wifi"_s << false << int(Mode::Answer) << found << NetworkStatus::wifi << 1;
    QTest::newRow("ethernet, host resolves")
        << u"ethernet"_s << false << int(Mode::Answer) << found << NetworkStatus::wifi << 1;
    QTest::newRow("wifi and mobile, host resolves")
        << u"wifi,mobile"_s << false << int(Mode::Answer) << found << NetworkStatus::wifi << 1;
    // A socket error, an empty address list, an empty first address or no answer at all each give
    // publicWifi.
    QTest::newRow("wifi and mobile, lookup error")
        << u"wifi,mobile"_s << false << int(Mode::SocketError) << found << NetworkStatus::publicWifi
        << 1;
    QTest::newRow("wifi, no address") << u"wifi"_s << false << int(Mode::Answer) << QStringList()
                                      << NetworkStatus::publicWifi << 1;
    QTest::newRow("wifi, first address empty")
        << u"wifi"_s << false << int(Mode::Answer) << QStringList { QString(), u"10.0.0.1"_s }
        << NetworkStatus::publicWifi << 1;
    QTest::newRow("wifi, resolver never answers")
        << u"wifi"_s << false << int(Mode::Never) << found << NetworkStatus::publicWifi << 1;
    // A resolver error other than a socket error is not taken as a restricted network, and the
    // status stays wifi.
    QTest::newRow("wifi, resolver broken otherwise")
        << u"wifi"_s << false << int(Mode::OtherError) << found << NetworkStatus::wifi << 1;
    // Without WiFi or ethernet there is no lookup. Mobile alone gives cellular, while VPN,
    // Bluetooth and other kinds give wifi.
    QTest::newRow("mobile only") << u"mobile"_s << false << int(Mode::Answer) << found
                                 << NetworkStatus::cellular << 0;
    QTest::newRow("vpn only") << u"vpn"_s << false << int(Mode::Answer) << found
                              << NetworkStatus::wifi << 0;
    QTest::newRow("bluetooth and other")
        << u"bluetooth,other"_s << false << int(Mode::Answer) << found << NetworkStatus::wifi << 0;
    // An empty set gives none, and so does a set that contains None, even when WiFi is also
    // present.
    QTest::newRow("empty set") << QString() << false << int(Mode::Answer) << found
                               << NetworkStatus::none << 0;
    QTest::newRow("none reported with wifi")
        << u"none,wifi"_s << false << int(Mode::Answer) << found << NetworkStatus::none << 0;
    // A connectivity source that fails falls back to wifi without any lookup.
    QTest::newRow("source fails") << u"wifi"_s << true << int(Mode::Answer) << found
                                  << NetworkStatus::wifi << 0;
}

void TestSplashScreen::detectNetwork()
{
    QFETCH(QString, kinds);
    QFETCH(bool, sourceFails);
    QFETCH(int, lookup);
    QFETCH(QStringList, addresses);
    QFETCH(int, lookups);

    SplashRig rig(0.01);
    rig.ctx.connectivity.kinds = kindsFrom(kinds);
    rig.ctx.connectivity.fails = sourceFails;
    rig.ctx.resolver.mode = Mode(lookup);
    rig.ctx.resolver.addresses = addresses;
    rig.build(); // not shown: no check runs by itself

    // The app is never shown, so only this explicit check runs. QCoro::waitFor runs the event loop
    // until the check's task completes.
    QCoro::waitFor(rig.splash->detectNetwork());
    QTEST(rig.splash->status(), "expected");
    // QStringList(lookups, probeHost) holds 0 or 1 copies of the name, matching the count in the
    // table.
    QCOMPARE(rig.ctx.resolver.lookedUp(), QStringList(lookups, probeHost));
}

void TestSplashScreen::movesOnByItself_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("lookup");
    QTest::addColumn<NetworkStatus>("status");
    QTest::addColumn<bool>("pause");

    QTest::newRow("wifi") << u"wifi"_s << int(Mode::Answer) << NetworkStatus::wifi << false;
    QTest::newRow("cellular") << u"mobile"_s << int(Mode::Answer) << NetworkStatus::cellular
                              << true;
    QTest::newRow("captive portal")
        << u"wifi"_s << int(Mode::SocketError) << NetworkStatus::publicWifi << true;
}

void TestSplashScreen::movesOnByItself()
{
    QFETCH(QString, kinds);
    QFETCH(int, lookup);
    QFETCH(NetworkStatus, status);
    QFETCH(bool, pause);

    // Scale 0.02 keeps the pauses short but long enough for the elapsed-time check to tell a wait
    // from none.
    SplashRig rig(0.02);
    rig.ctx.connectivity.kinds = kindsFrom(kinds);
    rig.ctx.resolver.mode = Mode(lookup);
    rig.build();
    QSignalSpy statuses(rig.splash, &SplashScreen::statusChanged);
    QElapsedTimer clock;
    clock.start();
    rig.app->show();

    QVERIFY(rig.splash->isBreathing());
    // The breathing animation is already running when show() returns, with its value between 0.9
    // and 1.1.
    QVERIFY(rig.splash->breathAnim() >= 0.9 && rig.splash->breathAnim() <= 1.1);
    QTRY_VERIFY(rig.onScreen("LoginView"));
    // WiFi moves on after the minimum time alone; the two warning states also wait out the pause.
    const auto waited = pause ? Timing::splashMinimum + Timing::splashPause : Timing::splashMinimum;
    QVERIFY(clock.elapsed() >= atLeast(rig.ctx.timing, waited).count());
    // Exactly one status is emitted during the whole run.
    QCOMPARE(statuses.size(), 1);
    QCOMPARE(statuses.first().first().value<NetworkStatus>(), status);
    // The splash screen and its animation are released once it has been replaced.
    QTRY_VERIFY(rig.splash.isNull());
    QVERIFY(rig.settle());
}

void TestSplashScreen::buttonLeavesAtOnce_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("lookup");
    QTest::addColumn<QString>("button");

    QTest::newRow("cellular") << u"mobile"_s << int(Mode::Answer) << u"Continuer quand même"_s;
    QTest::newRow("captive portal")
        << u"wifi"_s << int(Mode::SocketError) << u"Ignorer et continuer"_s;
}

void TestSplashScreen::buttonLeavesAtOnce()
{
    QFETCH(QString, kinds);
    QFETCH(int, lookup);
    QFETCH(QString, button);

    SplashRig rig(0.1);
    rig.ctx.connectivity.kinds = kindsFrom(kinds);
    rig.ctx.resolver.mode = Mode(lookup);
    rig.build();
    QElapsedTimer clock;
    clock.start();
    rig.app->show();
    // The check must have settled before the wait into its pause starts.
    QTRY_VERIFY(rig.splash->status() != NetworkStatus::checking);
    // The user leaves while the warning's pause is running.
    QVERIFY(rig.waitIntoPause());
    QVERIFY(rig.onScreen("SplashScreen"));

    QPushButton *leave = buttonLabelled(rig.splash->banner(), button);
    QVERIFY(leave);
    // The button may exist before it is visible, and a click on a hidden button would not reach
    // it, hence QTRY.
    QTRY_VERIFY(leave->isVisible());
    QSignalSpy changes(&rig.navigator(), &Navigator::currentChanged);
    QTest::mouseClick(leave, Qt::LeftButton);

    QTRY_VERIFY(rig.onScreen("LoginView"));
    // Reaching the login screen before minimum plus pause have elapsed shows the button did not
    // wait for the pause.
    QVERIFY(clock.elapsed()
        < rig.ctx.timing.scaled(Timing::splashMinimum + Timing::splashPause).count());
    const QPointer<Screen> login = rig.navigator().current();
    // The pause runs out later and must find the screen gone.
    QVERIFY(rig.settle());
    QCOMPARE(rig.navigator().current(), login.data());
    QCOMPARE(rig.navigator().depth(), 1);
    // When the pause later runs out it must not navigate again: one change, depth 1 and the same
    // login screen.
    QCOMPARE(changes.size(), 1);
}

void TestSplashScreen::noConnectionWaitsForTheUser()
{
    SplashRig rig(0.01);
    rig.ctx.connectivity.kinds = {};
    rig.build();
    rig.app->show();
    QTRY_COMPARE(rig.splash->status(), NetworkStatus::none);

    // Even after every wait has run out, no connection keeps the splash screen up. The
    // connectivity source is asked only once, so there is no automatic retry.
    QVERIFY(rig.settle());
    QVERIFY(rig.onScreen("SplashScreen"));
    QCOMPARE(rig.ctx.connectivity.calls, 1);

    // The second check shows "Vérification du réseau…" again and runs in full.
    QStringList messages;
    connect(rig.splash, &SplashScreen::statusChanged, this,
        [&rig, &messages] { messages << readBanner(rig.splash->banner()).message; });
    // Connectivity changes before the click, so the second check sees WiFi and gets a successful
    // lookup.
    rig.ctx.connectivity.kinds = { ConnectionKind::Wifi };
    QPushButton *again = buttonLabelled(rig.splash->banner(), u"Vérifier à nouveau"_s);
    QVERIFY(again);
    QTRY_VERIFY(again->isVisible());
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(again, Qt::LeftButton);

    QTRY_VERIFY(rig.onScreen("LoginView"));
    QVERIFY(clock.elapsed() >= atLeast(rig.ctx.timing, Timing::splashMinimum).count());
    // Exactly two statuses follow the click: the checking message first, then the loading one.
    QCOMPARE(messages, QStringList({ u"Vérification du réseau…"_s, u"Chargement en cours…"_s }));
    QCOMPARE(rig.ctx.connectivity.calls, 2);
    QCOMPARE(rig.ctx.resolver.lookedUp(), QStringList { probeHost });
    QVERIFY(rig.settle());
}

void TestSplashScreen::retryDuringPauseNavigatesOnce()
{
    SplashRig rig(0.02);
    rig.ctx.connectivity.kinds = { ConnectionKind::Wifi };
    // The resolver keeps failing, so the retried check also ends as publicWifi with a pause of its
    // own.
    rig.ctx.resolver.mode = Mode::SocketError;
    rig.build();
    rig.app->show();
    QTRY_COMPARE(rig.splash->status(), NetworkStatus::publicWifi);

    QVERIFY(rig.waitIntoPause());
    QVERIFY(rig.onScreen("SplashScreen"));

    QSignalSpy changes(&rig.navigator(), &Navigator::currentChanged);
    QPushButton *retry = buttonLabelled(rig.splash->banner(), u"Réessayer"_s);
    QVERIFY(retry);
    QTRY_VERIFY(retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    // This is compared straight after the click, so the click itself must start the second check's
    // connectivity query.
    QCOMPARE(rig.ctx.connectivity.calls, 2);

    // The first check's pause ends first and leaves; the second then finds the screen gone.
    QTRY_VERIFY(rig.onScreen("LoginView"));
    const QPointer<Screen> login = rig.navigator().current();
    QVERIFY(rig.settle());
    QCOMPARE(rig.navigator().current(), login.data());
    // Two checks each reach the end of a pause, yet the navigator changes screen only once.
    QCOMPARE(changes.size(), 1);
}

void TestSplashScreen::navigateNext_data()
{
    // An invalid variant leaves the key absent, which is not the same as the empty string stored
    // by the "empty token" row.
    QTest::addColumn<QVariant>("token"); // invalid: nothing stored
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("screen");

    QTest::newRow("no token") << QVariant() << false << u"LoginView"_s;
    QTest::newRow("empty token") << QVariant(QString()) << false << u"LoginView"_s;
    // Only a non-empty token that can be read leads to FirstView. A read failure falls back to
    // LoginView like a missing token.
    QTest::newRow("token") << QVariant(u"41|tok"_s) << false << u"FirstView"_s;
    QTest::newRow("unreadable store") << QVariant(u"41|tok"_s) << true << u"LoginView"_s;
}

void TestSplashScreen::navigateNext()
{
    QFETCH(QVariant, token);
    QFETCH(bool, unreadable);
    QFETCH(QString, screen);

    SplashRig rig(0.01);
    if (token.isValid())
        rig.ctx.preferences.values.insert(u"token"_s, token);
    rig.ctx.preferences.failReads = unreadable;
    rig.build();

    QCoro::waitFor(rig.splash->navigateNext());
    // Depth 1 means the next screen replaces the splash screen instead of being pushed over it.
    QCOMPARE(rig.navigator().depth(), 1);
    // The exact class name is compared, not inheritance, so a subclass of the expected screen
    // would fail.
    QCOMPARE(QString::fromLatin1(rig.navigator().current()->metaObject()->className()), screen);
}

QTEST_MAIN(TestSplashScreen)
#include "tst_splash_screen.moc"
