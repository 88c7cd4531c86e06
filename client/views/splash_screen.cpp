#include "views/splash_screen.h"

#include "core/app_context.h"
#include "core/app_settings.h"
#include "core/provider_scope.h"
#include "core/timing.h"
#include "platform/connectivity_source.h"
#include "platform/host_resolver.h"
#include "services/base_service.h"
#include "views/app_colors.h"
#include "views/auth/login_view.h"
#include "views/master_app.h"
#include "views/widgets/ease_in_out.h"
#include "views/widgets/scaled_logo.h"

#include <QPainter>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace
{
constexpr qreal smallestScale = 0.9;
constexpr qreal largestScale = 1.1;
constexpr int breathHalfCycleMs = 2000;
constexpr QSize logoSize { 200, 200 };
} // namespace

SplashScreen::SplashScreen(ProviderScope &scope, QWidget *parent)
    : Screen(parent)
    , m_scope(scope)
{
    setAccessibleName(u"Tamsel Pro"_s);

    // Forward in 2 s, back in 2 s, without end; the ease-in-out is applied in breathAnim().
    m_breathCtrl.setDuration(2 * breathHalfCycleMs);
    m_breathCtrl.setStartValue(0.0);
    m_breathCtrl.setKeyValueAt(0.5, 1.0);
    m_breathCtrl.setEndValue(0.0);
    m_breathCtrl.setLoopCount(-1);

    m_logo = new ScaledLogo(u":/images/Logo_tamsel_pro_trans.png"_s, logoSize, largestScale);
    m_logo->setAccessibleName(u"Logo Tamsel Pro"_s);
    m_logo->setScale(breathAnim());
    connect(&m_breathCtrl, &QVariantAnimation::valueChanged, this,
        [this] { m_logo->setScale(breathAnim()); });

    m_bannerSlot = new QVBoxLayout;
    m_bannerSlot->setContentsMargins(24, 0, 24, 40);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The top bar: same green, no title.
    layout->addSpacing(56);
    layout->addStretch(1);
    layout->addWidget(m_logo, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addLayout(m_bannerSlot);

    showBanner();
}

qreal SplashScreen::breathAnim() const
{
    const QVariant progress = m_breathCtrl.currentValue();
    const qreal t = progress.isValid() ? progress.toReal() : 0.0;
    return smallestScale + (largestScale - smallestScale) * easeInOutCurve().valueForProgress(t);
}

QCoro::Task<> SplashScreen::checkAndProceed()
{
    QPointer<SplashScreen> self(this);
    const Timing &timing = *m_scope.context().timing;

    // The check and the minimum time run together; the logo stays at least that long.
    QCoro::Task<> detection = detectNetwork();
    QCoro::Task<> minimum = timing.delay(Timing::splashMinimum);
    co_await detection;
    co_await minimum;
    if (!self || !isDisplayed())
        co_return;

    switch (m_status) {
    case NetworkStatus::none:
        // Stays with its banner until the user asks for a new check.
        co_return;
    case NetworkStatus::cellular:
    case NetworkStatus::publicWifi:
        // Leave the warning up long enough to be read.
        co_await timing.delay(Timing::splashPause);
        if (!self || !isDisplayed())
            co_return;
        co_await navigateNext();
        co_return;
    case NetworkStatus::checking:
    case NetworkStatus::wifi:
        co_await navigateNext();
        co_return;
    }
}

QCoro::Task<> SplashScreen::detectNetwork()
{
    QPointer<SplashScreen> self(this);
    ConnectivitySource &connectivity = *m_scope.context().connectivity;

    // Whatever the check cannot settle counts as a working connection: better to try the server
    // than to keep the shop out of its own application.
    NetworkStatus found = NetworkStatus::wifi;
    try {
        const ConnectionKinds kinds = co_await connectivity.activeConnections();
        if (!self)
            co_return;
        const auto has = [&kinds](ConnectionKind kind) { return kinds.contains(kind); };
        if (kinds.empty() || has(ConnectionKind::None)) {
            found = NetworkStatus::none;
        } else if (has(ConnectionKind::Mobile) && !has(ConnectionKind::Wifi)) {
            found = NetworkStatus::cellular;
        } else if (has(ConnectionKind::Wifi) || has(ConnectionKind::Ethernet)) {
            const bool reachable = co_await hasRealInternetAccess();
            if (!self)
                co_return;
            found = reachable ? NetworkStatus::wifi : NetworkStatus::publicWifi;
        }
    } catch (...) {
        found = NetworkStatus::wifi;
    }
    if (self)
        setStatus(found);
}

QCoro::Task<bool> SplashScreen::hasRealInternetAccess()
{
    const AppContext &context = m_scope.context();
    HostResolver &resolver = *context.resolver;
    const Timing &timing = *context.timing;
    const QString host = context.settings->probeHost;
    try {
        const std::optional<QStringList> addresses
            = co_await lookupWithin(resolver, host, Timing::hostLookupLimit, timing);
        // No answer within the limit: a captive portal often swallows the lookup.
        if (!addresses)
            co_return false;
        co_return !addresses->isEmpty() && !addresses->first().isEmpty();
    } catch (const HostLookupSocketError &) {
        co_return false;
    }
}

QCoro::Task<> SplashScreen::navigateNext()
{
    QPointer<SplashScreen> self(this);
    ProviderScope &scope = m_scope;
    QString token;
    try {
        token = co_await getToken(scope.context());
    } catch (const std::exception &) {
        // An unreadable session store is treated as no session: the user signs in again.
        token.clear();
    }
    if (!self || !isDisplayed())
        co_return;
    // The token is not checked here; the first request the server refuses will tell.
    if (token.isEmpty())
        navigator()->replaceAll(new LoginView(scope));
    else
        navigator()->replaceAll(new FirstView(scope));
}

void SplashScreen::setStatus(NetworkStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    showBanner();
    Q_EMIT statusChanged(status);
}

bool SplashScreen::isDisplayed() const
{
    return navigator() && navigator()->isShown(this);
}

void SplashScreen::showBanner()
{
    // The old banner may be the one whose button is being handled right now: delete it later.
    if (m_banner) {
        m_bannerSlot->removeWidget(m_banner);
        m_banner->hide();
        m_banner->deleteLater();
    }
    m_banner = buildNetworkBanner();
    m_bannerSlot->addWidget(m_banner);
}

void SplashScreen::checkAgain()
{
    setStatus(NetworkStatus::checking);
    checkAndProceed();
}

void SplashScreen::proceedNow()
{
    navigateNext();
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::brandGreen);
}

void SplashScreen::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    if (!isBreathing())
        m_breathCtrl.start();
    if (!m_started) {
        m_started = true;
        checkAndProceed();
    }
}

void SplashScreen::hideEvent(QHideEvent *event)
{
    m_breathCtrl.stop();
    Screen::hideEvent(event);
}
