#pragma once

// The first screen: the logo breathes on the green background while the machine's network is
// classified; connections that are absent, mobile or behind a captive portal are announced in a
// banner; then the user goes on to the home screen when a session is stored, otherwise to the
// sign-in screen. The server is not contacted here.
//
// Every step that waited checks afterwards that this screen is still shown: the user may have
// moved on with a button while a pause was running, and a second check started by "Réessayer"
// may already have left the screen.

#include "core/navigator.h"
#include "views/network_status.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantAnimation>

class ProviderScope;
class QVBoxLayout;
class ScaledLogo;

class SplashScreen : public Screen
{
    Q_OBJECT
public:
    explicit SplashScreen(ProviderScope &scope, QWidget *parent = nullptr);

    NetworkStatus status() const { return m_status; }
    // What the bottom of the screen shows now (rebuilt at each change of status).
    QWidget *banner() const { return m_banner; }
    // The logo's scale factor, 0.9 to 1.1.
    qreal breathAnim() const;
    bool isBreathing() const { return m_breathCtrl.state() == QAbstractAnimation::Running; }

    // The network check, at least Timing::splashMinimum long, then what its result calls for.
    QCoro::Task<> checkAndProceed();
    // Sets the status from the connection kinds and, for WiFi or wired, a name lookup.
    QCoro::Task<> detectNetwork();
    // Whether the public probe host resolves within Timing::hostLookupLimit. Failures other than
    // a lookup error or the time limit are thrown to detectNetwork.
    QCoro::Task<bool> hasRealInternetAccess();
    // Replaces the whole history by the home screen (token stored) or the sign-in screen.
    QCoro::Task<> navigateNext();
    // The widget for the bottom of the screen in the current status.
    QWidget *buildNetworkBanner();

Q_SIGNALS:
    void statusChanged(NetworkStatus status);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setStatus(NetworkStatus status);
    bool isDisplayed() const;
    void showBanner();
    void checkAgain();
    void proceedNow();
    QWidget *buildCheckingLine();

    ProviderScope &m_scope;
    NetworkStatus m_status = NetworkStatus::checking;
    bool m_started = false;
    QVariantAnimation m_breathCtrl;
    ScaledLogo *m_logo = nullptr;
    QVBoxLayout *m_bannerSlot = nullptr;
    QPointer<QWidget> m_banner;
};
