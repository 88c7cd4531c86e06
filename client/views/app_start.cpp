#include "views/app_start.h"

#include "platform/app_window.h"
#include "views/app_locale.h"
#include "views/app_theme.h"

#include <QApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

// Q_INIT_RESOURCE cannot stand inside a namespace or a class member.
static void loadAssets()
{
    Q_INIT_RESOURCE(assets);
}

void AppStart::prepare(QApplication &app)
{
    QCoreApplication::setOrganizationName(u"Tamsel"_s);
    QCoreApplication::setApplicationName(u"TamselPro"_s);
    loadAssets();
    // Screens format their dates in French from the start.
    prepareFrenchLocale(app);
    applyAppTheme(app);
}

AppStart::AppStart()
    : m_settings(AppSettings::fromEnvironment())
    , m_images(m_network, NetworkImages::defaultCacheDirectory())
    , m_context { &m_settings, &m_network, &m_preferences, &m_connectivity, &m_resolver, &m_timing,
        &m_urlLauncher, &m_images }
    , m_scope(m_context)
    , m_window(m_scope)
{
    AppWindow::applyTitleAndLimits(m_window);
    // A comfortable first size inside the limits, no taller than the screen allows.
    QSize size(560, 900);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    m_window.resize(size.expandedTo(AppWindow::minimumSize));
}
