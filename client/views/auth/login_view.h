#pragma once

// The sign-in screen: where a user without a stored session lands after the splash screen, and
// where a dropped session leads back to. A successful sign-in stores the session (token, user id,
// then the shop id once the shop is loaded) and replaces the whole history by the home screen.
// Two text buttons open a WhatsApp conversation with the support (to register, or when the
// password is forgotten).
//
// When the shop cannot be loaded after the server accepted the credentials, the half-stored
// session is thrown away and the screen stays, with the reason in a red notice: the home screen
// is never opened without a shop, and the user can simply sign in again.

#include "core/navigator.h"
#include "models/user.h"

#include <QCoro/QCoroTask>

#include <optional>

class FieldDecoration;
class ProviderScope;
class QAction;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class UrlLauncher;
class ProgressRing;

class LoginView : public Screen
{
    Q_OBJECT
public:
    explicit LoginView(ProviderScope &scope, QWidget *parent = nullptr);
    ~LoginView() override;

    static QString registerText();
    static QString forgottenPasswordText();

    // Checks both fields and shows their messages; true when both pass.
    bool validate();
    // Sends the sign-in request with the trimmed texts and handles the answer.
    QCoro::Task<> loginUser();
    // Stores the session, loads the shop, then opens the home screen in place of the history.
    QCoro::Task<> saveAndRedirectToHome(User user);
    // Loads the shop and the user's roles and stores the shop id. Gives the text to show when the
    // shop could not be loaded, nothing on success.
    QCoro::Task<std::optional<QString>> recupShopDetails();
    // Opens a WhatsApp conversation with the support with text prepared.
    void redirectToWhatsApp(const QString &text);

    bool isBusy() const { return m_busy; }
    bool isPasswordHidden() const { return m_passwordHidden; }

    // What the screen is made of, for its tests.
    QLineEdit *userNameField() const { return m_userName; }
    QLineEdit *passwordField() const { return m_password; }
    FieldDecoration *userNameDecoration() const { return m_userNameField; }
    FieldDecoration *passwordDecoration() const { return m_passwordField; }
    QAction *eyeAction() const { return m_eye; }
    QPushButton *signInButton() const { return m_signIn; }
    ProgressRing *busyRing() const { return m_ring; }
    QPushButton *registerButton() const { return m_register; }
    QPushButton *forgottenPasswordButton() const { return m_forgotten; }

private:
    void setBusy(bool busy);
    void setPasswordHidden(bool hidden);
    void onSignIn();
    QCoro::Task<> staySignedOut(QString reason);
    QPushButton *linkButton(const QString &label, const QString &text);

    ProviderScope &m_scope;
    UrlLauncher *m_links;
    bool m_busy = false;
    bool m_passwordHidden = true;
    std::optional<User> m_user;
    std::optional<QString> m_token;

    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    FieldDecoration *m_userNameField = nullptr;
    FieldDecoration *m_passwordField = nullptr;
    QAction *m_eye = nullptr;
    QStackedWidget *m_action = nullptr;
    QPushButton *m_signIn = nullptr;
    ProgressRing *m_ring = nullptr;
    QPushButton *m_register = nullptr;
    QPushButton *m_forgotten = nullptr;
};
