// Tamsel Pro, the shop's desktop client: one window, in French, talking to the shop's server.

#include "core/app_context.h"
#include "core/app_settings.h"
#include "core/provider_scope.h"
#include "core/timing.h"
#include "platform/app_window.h"
#include "platform/connectivity_source.h"
#include "platform/host_resolver.h"
#include "platform/preferences_store.h"
#include "views/app_locale.h"
#include "views/app_theme.h"
#include "views/my_app.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QScreen>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(u"Tamsel"_s);
    QCoreApplication::setApplicationName(u"TamselPro"_s);
    Q_INIT_RESOURCE(assets);

    // Screens format their dates in French from the start.
    prepareFrenchLocale(app);
    applyAppTheme(app);

    const AppSettings settings = AppSettings::fromEnvironment();
    QNetworkAccessManager network;
    SystemPreferencesStore preferences;
    SystemConnectivitySource connectivity;
    SystemHostResolver resolver;
    Timing timing;
    AppContext context { &settings, &network, &preferences, &connectivity, &resolver, &timing };
    ProviderScope scope(context);

    MyApp window(scope);
    AppWindow::applyTitleAndLimits(window);
    // A comfortable first size inside the limits, no taller than the screen allows.
    QSize size(560, 900);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    window.resize(size.expandedTo(AppWindow::minimumSize));
    window.show();
    return QApplication::exec();
}
