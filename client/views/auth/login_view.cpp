/*
 * Builds the sign-in form and runs the sign-in as a chain of coroutines. onSignIn validates the
 * fields, loginUser sends the request, saveAndRedirectToHome stores the token and user id, and
 * recupShopDetails loads the shop and stores its id. When storing or loading fails, staySignedOut
 * undoes the session. While a request runs, a stacked widget swaps the button for a progress ring
 * and m_busy blocks a second request. The two text buttons open prepared WhatsApp messages through
 * the URL launcher.
 */
#include "views/auth/login_view.h"

#include "core/app_context.h"
#include "core/app_settings.h"
#include "core/provider_scope.h"
#include "platform/preferences_store.h"
#include "platform/support_links.h"
#include "platform/url_launcher.h"
#include "providers/shop_with_roles_provider.h"
#include "providers/user_provider.h"
#include "services/user/auth_service.h"
#include "views/app_colors.h"
#include "views/constants.h"
#include "views/master_app.h"
#include "views/widgets/field_decoration.h"
#include "views/widgets/icons.h"
#include "views/widgets/progress_ring.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace
{

constexpr int sideMargin = 24;
// The error text set in validate states this number; keep the two in step.
constexpr int minimumPasswordLength = 6;

// Shared by saveAndRedirectToHome and recupShopDetails for the case where a write to the
// preferences store throws.
QString sessionNotStored()
{
    return u"la session n'a pas pu être enregistrée sur cet ordinateur"_s;
}

QString eyeIconName(bool hidden)
{
    // A crossed eye while the password is hidden.
    return hidden ? u"visibility_off"_s : u"visibility"_s;
}

} // namespace

LoginView::LoginView(ProviderScope &scope, QWidget *parent)
    : Screen(parent)
    , m_scope(scope)
    , m_links(scope.context().urlLauncher)
{
    setAccessibleName(u"Connexion"_s);
    // Auto-fill makes the widget paint its Window colour, so the screen is white instead of the
    // theme's surface.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *title = new QLabel(u"Connexion"_s);
    QFont titleFont = title->font();
    titleFont.setPixelSize(28);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(u"color: %1;"_s.arg(AppColors::brandGreen.name()));

    m_userName = new QLineEdit;
    m_userName->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_userNameField = inputDecorationMethod(u"Nom d'utilisateur"_s, m_userName);

    m_password = new QLineEdit;
    // The action starts without an icon. setPasswordHidden(true) below gives it its icon and text,
    // so that call must come after m_eye exists.
    m_eye = m_password->addAction(QIcon(), QLineEdit::TrailingPosition);
    connect(m_eye, &QAction::triggered, this, [this] { setPasswordHidden(!m_passwordHidden); });
    m_passwordField = inputDecorationMethod(u"Mot de passe"_s, m_password);
    setPasswordHidden(true);

    m_signIn = new QPushButton(u"Se connecter"_s);
    m_signIn->setProperty("variant", u"primary"_s);
    m_signIn->setFixedHeight(50);
    m_signIn->setCursor(Qt::PointingHandCursor);
    connect(m_signIn, &QPushButton::clicked, this, &LoginView::onSignIn);
    // Enter in either field goes through the same guard as the button.
    connect(m_userName, &QLineEdit::returnPressed, this, &LoginView::onSignIn);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginView::onSignIn);

    m_ring = new ProgressRing(36);
    m_ring->setColour(AppColors::brandGreen);
    m_ring->setAccessibleName(u"Connexion en cours"_s);
    auto *ringPage = new QWidget;
    auto *ringLayout = new QVBoxLayout(ringPage);
    ringLayout->setContentsMargins(0, 0, 0, 0);
    ringLayout->addWidget(m_ring, 0, Qt::AlignCenter);
    // Page 0 is the button and page 1 the ring, and setBusy switches by these indices, so the
    // insertion order matters. The fixed height keeps the layout still when the pages swap.
    m_action = new QStackedWidget;
    m_action->addWidget(m_signIn);
    m_action->addWidget(ringPage);
    m_action->setFixedHeight(50);

    m_register = linkButton(u"S'enregistrer via WhatsApp"_s, registerText());
    m_forgotten = linkButton(u"Mot de passe oublié? cliquez ici"_s, forgottenPasswordText());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(sideMargin, 24, sideMargin, 24);
    layout->setSpacing(16);
    // Stretches of 1 above and 2 below place the form about a third of the way down the free
    // height.
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addSpacing(16);
    layout->addWidget(m_userNameField);
    layout->addWidget(m_passwordField);
    layout->addSpacing(8);
    layout->addWidget(m_action);
    layout->addWidget(m_register, 0, Qt::AlignHCenter);
    layout->addWidget(m_forgotten, 0, Qt::AlignHCenter);
    layout->addStretch(2);

    // Focus given to the screen goes to the user name field.
    setFocusProxy(m_userName);
}

LoginView::~LoginView() = default;

QString LoginView::registerText()
{
    return u"Bonjour, je voudrais m'inscrire à votre application tamsel."_s;
}

QString LoginView::forgottenPasswordText()
{
    return u"Bonjour, j'ai oublié mon mot de passe pour me connecter à votre application tamsel."_s;
}

QPushButton *LoginView::linkButton(const QString &label, const QString &text)
{
    auto *button = new QPushButton(label);
    button->setProperty("variant", u"text"_s);
    button->setCursor(Qt::PointingHandCursor);
    // The lambda captures the message by value, so it outlives this call.
    connect(button, &QPushButton::clicked, this, [this, text] { redirectToWhatsApp(text); });
    return button;
}

void LoginView::setPasswordHidden(bool hidden)
{
    m_passwordHidden = hidden;
    m_password->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->setIcon(tintedIcon(eyeIconName(hidden), AppColors::textGrey, 22));
    // The text names what a click will do next: show while the password is hidden, hide while it
    // is shown.
    m_eye->setText(hidden ? u"Afficher le mot de passe"_s : u"Masquer le mot de passe"_s);
}

void LoginView::setBusy(bool busy)
{
    m_busy = busy;
    // The fields stay enabled while busy, so only the m_busy check in onSignIn prevents a second
    // request.
    m_action->setCurrentIndex(busy ? 1 : 0);
}

bool LoginView::validate()
{
    // The texts are checked as typed; only the request trims them.
    const bool nameOk = !m_userName->text().isEmpty();
    // Both fields are checked on every call, so both messages update together; a passing field has
    // its message cleared with an empty string.
    m_userNameField->setErrorText(nameOk ? QString() : u"Adresse e-mail invalide"_s);
    // Example: "abc12" has 5 characters and fails; "abc123" passes.
    const bool passwordOk = m_password->text().size() >= minimumPasswordLength;
    m_passwordField->setErrorText(passwordOk ? QString() : u"Au moins 6 caractères exigé"_s);
    return nameOk && passwordOk;
}

void LoginView::onSignIn()
{
    // Enter in a field while the request runs must not send a second one.
    if (m_busy || !validate())
        return;
    // loginUser is started but not awaited: it runs until its first suspension, and then onSignIn
    // returns.
    loginUser();
}

QCoro::Task<> LoginView::loginUser()
{
    // The screen can be deleted while a request is awaited; self then becomes null, and each later
    // step that touches the screen checks it first.
    const QPointer<LoginView> self(this);
    setBusy(true);
    const ApiResponse<User> answer = co_await login(
        m_scope.context(), m_userName->text().trimmed(), m_password->text().trimmed());
    if (!self)
        co_return;
    // On error the button comes back and the message is shown; nothing is stored.
    if (answer.error) {
        setBusy(false);
        simpleNoticeBarMethod(this, *answer.error, AppColors::noticeRed, AppColors::noticeBlack);
        co_return;
    }
    // A missing user body becomes an empty User. The token kept here is what saveAndRedirectToHome
    // writes to the store.
    const User user = answer.data.value_or(User {});
    m_user = user;
    m_token = answer.token;
    // Storing the session and loading the shop go on while the welcome shows.
    saveAndRedirectToHome(user);
    // The call above runs synchronously until its first suspension and may already have replaced
    // the screen, so the pointer is checked again.
    if (!self)
        co_return;
    // A user without a name is greeted as "Welcome null".
    simpleNoticeBarMethod(this, u"Welcome "_s + user.username.value_or(u"null"_s),
        AppColors::noticeGreen, AppColors::noticeBlack);
    // The user holder is set once the save has started, not once it has finished.
    userProvider(m_scope).setUser(user);
    setBusy(false);
}

QCoro::Task<> LoginView::saveAndRedirectToHome(User user)
{
    const QPointer<LoginView> self(this);
    PreferencesStore &store = *m_scope.context().preferences;
    bool stored = true;
    try {
        // A missing token is stored as an empty string. The user id is written only when the user
        // has one, and either write throwing leads to staySignedOut.
        co_await store.setToken(m_token.value_or(QString()));
        if (user.id)
            store.setInteger(QString::fromLatin1(PreferenceKeys::userId), *user.id);
    } catch (const std::exception &) {
        stored = false;
    }
    if (!self)
        co_return;
    if (!stored) {
        co_await staySignedOut(sessionNotStored());
        co_return;
    }
    if (!self)
        co_return;
    // nullopt means the shop loaded and its id was stored; any text is a reason to undo the
    // session.
    const std::optional<QString> shopFailure = co_await recupShopDetails();
    if (!self)
        co_return;
    if (shopFailure) {
        co_await staySignedOut(*shopFailure);
        co_return;
    }
    // The history is replaced only when a navigator exists and reports this screen as shown;
    // otherwise the stored session stays and the screen is left as it is.
    if (navigator() && navigator()->isShown(this))
        navigator()->replaceAll(new FirstView(m_scope));
}

QCoro::Task<std::optional<QString>> LoginView::recupShopDetails()
{
    const QPointer<LoginView> self(this);
    ShopWithRolesNotifier &shops = shopWithRolesProvider(m_scope);
    PreferencesStore &store = *m_scope.context().preferences;
    const std::optional<ShopWithRoles> found = co_await shops.fetchShopWithRoles();
    if (!found) {
        // The notifier's state carries the failure text; an empty one falls back to the generic
        // connection error.
        const QString error = shops.state().error();
        co_return error.isEmpty() ? ServiceTexts::connectionError() : error;
    }
    // A shop without an id is treated as no shop linked to the account.
    if (!found->shop.id)
        co_return u"aucune boutique n'est liée à ce compte"_s;
    try {
        store.setInteger(QString::fromLatin1(PreferenceKeys::shopId), *found->shop.id);
    } catch (const std::exception &) {
        co_return sessionNotStored();
    }
    co_return std::nullopt;
}

QCoro::Task<> LoginView::staySignedOut(QString reason)
{
    const QPointer<LoginView> self(this);
    // Without a shop every screen would show another shop's data or nothing: the token and user
    // id already stored go, so the next start does not open the home screen either.
    co_await userProvider(m_scope).logoutUser();
    if (!self)
        co_return;
    // Example: a failed write shows "Connexion interrompue : la session n'a pas pu être
    // enregistrée sur cet ordinateur. Veuillez vous reconnecter."
    simpleNoticeBarMethod(this,
        u"Connexion interrompue : "_s + reason + u". Veuillez vous reconnecter."_s,
        AppColors::noticeRed, AppColors::noticeBlack);
}

void LoginView::redirectToWhatsApp(const QString &text)
{
    const AppSettings &settings = *m_scope.context().settings;
    const QUrl shortLink = whatsAppShortLink(settings, text);
    // The short link is tried first, then the API link; each must pass both canOpen and open. Only
    // when both fail is the failure logged and shown.
    if (m_links->canOpen(shortLink) && m_links->open(shortLink))
        return;
    const QUrl apiLink = whatsAppApiLink(settings, text);
    if (m_links->canOpen(apiLink) && m_links->open(apiLink))
        return;
    qInfo("Impossible d'ouvrir WhatsApp.");
    simpleNoticeBarMethod(
        this, u"Impossible d'ouvrir WhatsApp"_s, AppColors::noticeRed, AppColors::noticeBlack);
}
