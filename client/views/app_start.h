#pragma once

// Everything the program sets up before its window shows: the resources and the French locale,
// the look, the collaborators of the AppContext, the scope of state holders and the window with
// its title and size limits. main() and the start-up benchmark both start the client through
// this one class, so the benchmark measures exactly what a shop's machine runs.

#include "core/app_context.h"
#include "core/app_settings.h"
#include "core/provider_scope.h"
#include "core/timing.h"
#include "platform/connectivity_source.h"
#include "platform/host_resolver.h"
#include "platform/network_images.h"
#include "platform/preferences_store.h"
#include "platform/url_launcher.h"
#include "views/my_app.h"

#include <QNetworkAccessManager>

class QApplication;

class AppStart
{
public:
    // Prepares the application object (names, resources, locale, theme); call once, right after
    // the QApplication is built.
    static void prepare(QApplication &app);

    AppStart();
    AppStart(const AppStart &) = delete;
    AppStart &operator=(const AppStart &) = delete;

    // The window, titled and sized within its limits but not shown yet.
    MyApp &window() { return m_window; }

private:
    AppSettings m_settings;
    QNetworkAccessManager m_network;
    SystemPreferencesStore m_preferences;
    SystemConnectivitySource m_connectivity;
    SystemHostResolver m_resolver;
    Timing m_timing;
    SystemUrlLauncher m_urlLauncher;
    NetworkImages m_images;
    AppContext m_context;
    ProviderScope m_scope;
    MyApp m_window;
};
