#pragma once

#include "core/app_context.h"
#include "core/app_settings.h"
#include "core/timing.h"
#include "support/fake_connectivity_source.h"
#include "support/fake_host_resolver.h"
#include "support/fake_url_launcher.h"
#include "support/memory_preferences_store.h"

#include <QNetworkAccessManager>

// Everything a screen, holder or service needs, for one test: the settings pointing at a fake
// server, a real network manager, an in-memory session, fake connectivity, resolver and URL
// launcher, and a Timing scaled down so no wait takes real time. `context` points at the members below.
class TestAppContext
{
public:
    explicit TestAppContext(double timingScale = 0.001);

    TestAppContext(const TestAppContext &) = delete;
    TestAppContext &operator=(const TestAppContext &) = delete;

    // Sends the requests to baseUrl (e.g. a FakeServer's).
    void setBaseUrl(const QString &baseUrl) { settings.baseUrl = baseUrl; }

    AppSettings settings;
    QNetworkAccessManager network;
    MemoryPreferencesStore preferences;
    FakeConnectivitySource connectivity;
    FakeHostResolver resolver;
    Timing timing;
    FakeUrlLauncher urlLauncher;
    AppContext context;
};
