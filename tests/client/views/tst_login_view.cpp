// The sign-in screen: what it validates, what it sends, what it stores and where it leads, how it
// reports a refusal or a shop that cannot be loaded, and the two WhatsApp links.

#include "providers/user_provider.h"
#include "screen_rig.h"
#include "views/app_colors.h"
#include "views/auth/login_view.h"
#include "views/master_app.h"
#include "views/widgets/field_decoration.h"
#include "views/widgets/progress_ring.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using ScreenTest::bytes;
using Json = nlohmann::json;

namespace
{

const QString loginPath = u"/api/auth/login"_s;
const QString shopPath = u"/api/shop"_s;

// Shop id 3 here is what signedInOpensHome expects stored under "shopId", while user id 7 and the
// token come from the login answer. The shop, with its null "cachet" and one role, is meant to
// load without error.
QByteArray shopAnswer()
{
    return bytes({ { "shop", { { "id", 3 }, { "name", "Boutique Awa" }, { "cachet", nullptr } } },
        { "roles", Json::array({ { { "id", 1 }, { "name", "Gestionnaire" } } }) } });
}

// The sign-in screen alone in the window, on an empty session store.
class LoginRig
{
public:
    // The WhatsApp hosts and support phone go into the settings before the view is built.
    // whatsApp() expects exactly these values in the URLs it finds opened.
    LoginRig()
        : rig(false)
    {
        rig.app.settings.whatsappShortHost = u"wa.test"_s;
        rig.app.settings.whatsappApiHost = u"api.wa.test"_s;
        rig.app.settings.supportPhone = u"+221770000000"_s;
        view = new LoginView(rig.scope);
        rig.start(view);
    }

    ~LoginRig()
    {
        // Let the loads still running and the screens left behind end their waits while their
        // holders still exist.
        rig.settle();
        QCoreApplication::processEvents();
    }

    // keyClicks appends to whatever the field already holds, so each test calls this once on a
    // fresh rig. An empty QString types nothing, which is how the "both empty" row presses the
    // button on untouched fields.
    void signIn(const QString &name, const QString &password)
    {
        QTest::keyClicks(view->userNameField(), name);
        QTest::keyClicks(view->passwordField(), password);
        QTest::mouseClick(view->signInButton(), Qt::LeftButton);
    }

    // Reads the fake preferences by Latin-1 key. An absent key gives an invalid QVariant, so
    // toString() yields an empty string and toLongLong() yields 0.
    QVariant stored(const char *key) const
    {
        return rig.app.preferences.values.value(QString::fromLatin1(key));
    }

    // Tests the current screen by class name, so any subclass of FirstView also counts. The result
    // is false while the navigator holds no screen.
    bool onHome() const
    {
        Screen *current = rig.navigator.current();
        return current && current->inherits("FirstView");
    }

    // rig must stay declared before links, because links is a reference bound to rig.app when
    // LoginRig is built. Member order decides which one is constructed first.
    ScreenTest::Rig rig;
    FakeUrlLauncher &links = rig.app.urlLauncher;
    // A QPointer, so it turns null once the navigator deletes the screen. signedInOpensHome relies
    // on this to see the login screen go away.
    QPointer<LoginView> view;
};

} // namespace

class TestLoginView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    void validation_data();
    void validation();
    void signedInOpensHome_data();
    void signedInOpensHome();
    void refused_data();
    void refused();
    void shopNotLoaded_data();
    void shopNotLoaded();
    void eyeShowsThePassword();
    void whatsApp_data();
    void whatsApp();
};

// Each row gives the typed name and password, the error expected under each field, and the body
// values sent. In "five characters", "awa" draws no name error, so in these rows the name message
// comes only for an empty name. In "six spaces as password", six characters meet the length rule,
// yet the body carries an empty password.
void TestLoginView::validation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("nameError");
    QTest::addColumn<QString>("passwordError");
    QTest::addColumn<QString>("sentName"); // empty: nothing is sent
    QTest::addColumn<QString>("sentPassword");

    const QString badName = u"Adresse e-mail invalide"_s;
    const QString badPassword = u"Au moins 6 caractères exigé"_s;
    QTest::newRow("both empty") << QString() << QString() << badName << badPassword << QString()
                                << QString();
    QTest::newRow("five characters")
        << u"awa"_s << u"12345"_s << QString() << badPassword << QString() << QString();
    QTest::newRow("no name") << QString() << u"123456"_s << badName << QString() << QString()
                             << QString();
    QTest::newRow("spaces around the name")
        << u"  awa  "_s << u"secret1"_s << QString() << QString() << u"awa"_s << u"secret1"_s;
    QTest::newRow("six spaces as password")
        << u"awa"_s << u"      "_s << QString() << QString() << u"awa"_s << QString();
}

void TestLoginView::validation()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, nameError);
    QFETCH(QString, passwordError);
    QFETCH(QString, sentName);
    QFETCH(QString, sentPassword);

    LoginRig login;
    // This is served even for rows that must send nothing. A row that does send then gets a
    // refusal and stays on the login screen.
    login.rig.serve("POST", loginPath, 401, bytes({ { "error", "Identifiants incorrects" } }));
    login.signIn(name, password);

    QCOMPARE(login.view->userNameDecoration()->errorText(), nameError);
    QCOMPARE(login.view->passwordDecoration()->errorText(), passwordError);
    // Rows with no sent name must be refused before any request. The 20 ms wait gives an
    // asynchronous send the chance to reach the fake server before the count of zero is checked.
    if (sentName.isEmpty()) {
        QVERIFY(!login.view->isBusy());
        QTest::qWait(20);
        QCOMPARE(login.rig.server.requests().size(), 0);
        return;
    }
    // The request leaves asynchronously, so this waits until exactly one request has reached the
    // login path. The body is then read from that request.
    QTRY_COMPARE(login.rig.requestsTo(loginPath).size(), 1);
    const Json body = Json::parse(login.rig.requestsTo(loginPath).first().body.toStdString());
    // at() throws if the key is missing, which would abort the row instead of comparing.
    QCOMPARE(QString::fromStdString(body.at("username")), sentName);
    QCOMPARE(QString::fromStdString(body.at("password")), sentPassword);
}

// The welcome notice is built from the user's "username". The second row expects a null username
// to appear as the text "null".
void TestLoginView::signedInOpensHome_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("welcome");

    QTest::newRow("with user name") << bytes({ { "token", "tok-9" },
        { "user", { { "id", 7 }, { "username", "awa" }, { "name", "Awa Ndiaye" } } } })
                                    << u"Welcome awa"_s;
    QTest::newRow("without user name")
        << bytes({ { "token", "tok-9" }, { "user", { { "id", 7 }, { "username", nullptr } } } })
        << u"Welcome null"_s;
}

void TestLoginView::signedInOpensHome()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, welcome);

    LoginRig login;
    login.rig.serve("POST", loginPath, 200, answer);
    login.rig.serve("GET", shopPath, 200, shopAnswer());
    login.signIn(u"awa"_s, u"secret1"_s);

    // Busy from the press to the answer: the ring stands in for the button, and Enter in a
    // field cannot send a second request.
    QVERIFY(login.view->isBusy());
    QVERIFY(login.view->busyRing()->isVisible());
    QVERIFY(!login.view->signInButton()->isVisible());
    // Return is pressed in the password field while the first request is still pending. The count
    // of one login request below proves this press sent nothing.
    QTest::keyClick(login.view->passwordField(), Qt::Key_Return);

    QTRY_VERIFY(login.onHome());
    QCOMPARE(login.rig.requestsTo(loginPath).size(), 1);
    QCOMPARE(login.rig.noticeText(), welcome);
    // The token and user id come from the login answer, while the shop id 3 comes from
    // shopAnswer(). So reaching home means both answers were stored.
    QCOMPARE(login.stored("token").toString(), u"tok-9"_s);
    QCOMPARE(login.stored("userId").toLongLong(), 7);
    QCOMPARE(login.stored("shopId").toLongLong(), 3);
    // The user provider must now hold a non-null user whose id matches the login answer.
    const auto &user = userProvider(login.rig.scope).state();
    QVERIFY(user.hasValue() && user.value());
    QCOMPARE(user.value()->id, 7);
    // The home screen is the whole history: back has nowhere to go.
    QCOMPARE(login.rig.navigator.depth(), 1);
    QVERIFY(!login.rig.navigator.pop());
    // The login screen was replaced rather than stacked, and it is deleted. QTRY covers a deletion
    // that happens on a later event-loop turn.
    QTRY_VERIFY(login.view.isNull());
}

// The 422 row shows how the notice is chosen: the first message of the first field in "errors",
// here the first string under "username". A 500 with an empty object falls back to the generic
// message.
void TestLoginView::refused_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("notice");

    QTest::newRow("401 with the server's error")
        << 401 << bytes({ { "error", "Identifiants incorrects" } }) << u"Identifiants incorrects"_s;
    QTest::newRow("403 with the server's error")
        << 403 << bytes({ { "error", "Compte désactivé" } }) << u"Compte désactivé"_s;
    QTest::newRow("422 first message")
        << 422
        << QByteArray(R"({"errors":{"username":["Le nom est inconnu.","Deuxième"],)"
                      R"("password":["Trop court"]}})")
        << u"Le nom est inconnu."_s;
    QTest::newRow("server error")
        << 500 << QByteArray("{}")
        << u"Une erreur s'est produite, assurez-vous des informations saisies et réessayez!"_s;
}

void TestLoginView::refused()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, notice);

    LoginRig login;
    login.rig.serve("POST", loginPath, status, answer);
    login.signIn(u"awa"_s, u"secret1"_s);

    // After a refusal the screen leaves its busy state and shows the button again. Nothing is
    // stored, no shop request follows, and the navigator still shows this view.
    QTRY_VERIFY(!login.view->isBusy());
    QCOMPARE(login.rig.noticeText(), notice);
    QCOMPARE(login.rig.notice()->textColour(), AppColors::noticeRed);
    QVERIFY(login.view->signInButton()->isVisible());
    QCOMPARE(login.rig.navigator.current(), login.view.data());
    QVERIFY(login.rig.app.preferences.values.isEmpty());
    QCOMPARE(login.rig.requestsTo(shopPath).size(), 0);
}

// The login itself succeeds in each row; only the shop load fails. The causes are a 401, an answer
// whose "cachet" is a number, and a shop without an id. Each reason is wrapped, e.g. "Connexion
// interrompue : Autorisation requière. Veuillez vous reconnecter."
void TestLoginView::shopNotLoaded_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("reason");

    QTest::newRow("token refused") << 401 << QByteArray("{}") << u"Autorisation requière"_s;
    QTest::newRow("stamp as a number")
        << 200 << bytes({ { "shop", { { "id", 3 }, { "cachet", 12 } } }, { "roles", nullptr } })
        << u"Erreur de connexion/communication avec server"_s;
    QTest::newRow("shop without id")
        << 200 << bytes({ { "shop", { { "name", "Sans id" } } }, { "roles", Json::array() } })
        << u"aucune boutique n'est liée à ce compte"_s;
}

void TestLoginView::shopNotLoaded()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, reason);

    LoginRig login;
    login.rig.serve("POST", loginPath, 200,
        bytes({ { "token", "tok-9" }, { "user", { { "id", 7 }, { "username", "awa" } } } }));
    login.rig.serve("GET", shopPath, status, answer);
    login.signIn(u"awa"_s, u"secret1"_s);

    const QString expected
        = u"Connexion interrompue : "_s + reason + u". Veuillez vous reconnecter."_s;
    QTRY_COMPARE(login.rig.noticeText(), expected);
    // Nothing of the half-made session is left for the next start, and the user can try again.
    QVERIFY(login.rig.app.preferences.values.isEmpty());
    QCOMPARE(login.rig.navigator.current(), login.view.data());
    QVERIFY(login.view->signInButton()->isVisible());
    const auto &user = userProvider(login.rig.scope).state();
    // The provider holds a value, but that value is a null user. This differs from the provider
    // having no value at all.
    QVERIFY(user.hasValue() && !user.value());
}

// Each trigger of the eye action flips the echo mode. isPasswordHidden() follows the field's echo
// mode.
void TestLoginView::eyeShowsThePassword()
{
    LoginRig login;
    QCOMPARE(login.view->passwordField()->echoMode(), QLineEdit::Password);
    login.view->eyeAction()->trigger();
    QCOMPARE(login.view->passwordField()->echoMode(), QLineEdit::Normal);
    QVERIFY(!login.view->isPasswordHidden());
    login.view->eyeAction()->trigger();
    QCOMPARE(login.view->passwordField()->echoMode(), QLineEdit::Password);
}

void TestLoginView::whatsApp_data()
{
    QTest::addColumn<bool>("forgotten"); // else "S'enregistrer via WhatsApp"
    QTest::addColumn<QStringList>("openable");
    QTest::addColumn<QString>("opened"); // empty: nothing opens

    const QString registerText = u"Bonjour%2C%20je%20voudrais%20m'inscrire%20%C3%A0%20votre%20"
                                 "application%20tamsel."_s;
    const QString forgottenText
        = u"Bonjour%2C%20j'ai%20oubli%C3%A9%20mon%20mot%20de%20passe%20"
          "pour%20me%20connecter%20%C3%A0%20votre%20application%20tamsel."_s;
    QTest::newRow("short link") << false << QStringList() //
                                << u"https://wa.test/+221770000000?text="_s + registerText;
    QTest::newRow("api link when the short one cannot open")
        << true << QStringList { u"api.wa.test"_s }
        << u"https://api.wa.test/send?phone=+221770000000&text="_s + forgottenText;
    QTest::newRow("neither") << false << QStringList { u"elsewhere.test"_s } << QString();
}

void TestLoginView::whatsApp()
{
    QFETCH(bool, forgotten);
    QFETCH(QStringList, openable);
    QFETCH(QString, opened);

    LoginRig login;
    login.links.openableHosts = openable;
    // ignoreMessage must come before the click, since the info line is logged during it. It also
    // fails the test if that line is never logged.
    if (opened.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, "Impossible d'ouvrir WhatsApp.");
    QPushButton *button
        = forgotten ? login.view->forgottenPasswordButton() : login.view->registerButton();
    QTest::mouseClick(button, Qt::LeftButton);

    if (opened.isEmpty()) {
        QVERIFY(login.links.opened().isEmpty());
        // Both links were asked about before the screen gave up and showed the notice.
        QCOMPARE(login.links.asked().size(), 2);
        QCOMPARE(login.rig.noticeText(), u"Impossible d'ouvrir WhatsApp"_s);
        return;
    }
    QCOMPARE(login.links.opened().size(), 1);
    // The URL is compared in its fully encoded form, so the percent escapes in the expected text
    // must match byte for byte.
    QCOMPARE(login.links.opened().first().toString(QUrl::FullyEncoded), opened);
}

QTEST_MAIN(TestLoginView)
#include "tst_login_view.moc"
