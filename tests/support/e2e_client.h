#pragma once

// One signed-out client of the real server, for the end-to-end tests: a context pointed at the
// server, a scope, and the login screen in a window with its notice bar.

#include "core/navigator.h"
#include "core/provider_scope.h"
#include "support/test_app_context.h"
#include "views/auth/login_view.h"

#include <QPointer>
#include <QString>

class E2eClient
{
public:
    explicit E2eClient(const QString &baseUrl);
    // Lets the loads still running end while their holders exist; a test that left one hanging
    // has already failed on what it waited for.
    ~E2eClient();

    // Types the name and password on the login screen and presses "Se connecter".
    void signIn(const QString &name, const QString &password);
    // Whether the home screen is the screen on show.
    bool onHome() const;

    TestAppContext app;
    ProviderScope scope { app.context };
    Navigator navigator;
    QPointer<LoginView> login;
};
