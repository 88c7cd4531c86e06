/*
 * Drives one signed-out client through the real login screen. The constructor points the context
 * at the server, installs the notice bar on the navigator's window and pushes the login view.
 * signIn then types into that view's fields, and onHome reports which screen the navigator shows.
 */
#include "support/e2e_client.h"

#include "core/timing.h"
#include "views/widgets/notice_bar.h"

#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>

E2eClient::E2eClient(const QString &baseUrl)
{
    app.setBaseUrl(baseUrl);
    NoticeBarHost::install(navigator.widget(), Timing());
    login = new LoginView(scope);
    navigator.push(login);
    navigator.widget()->show();
}

E2eClient::~E2eClient()
{
    (void)QTest::qWaitFor([this] { return app.network.findChildren<QNetworkReply *>().isEmpty(); });
}

void E2eClient::signIn(const QString &name, const QString &password)
{
    QTest::keyClicks(login->userNameField(), name);
    QTest::keyClicks(login->passwordField(), password);
    QTest::mouseClick(login->signInButton(), Qt::LeftButton);
}

bool E2eClient::onHome() const
{
    // current() can be null before any push; inherits() also matches subclasses of FirstView.
    return navigator.current() && navigator.current()->inherits("FirstView");
}
