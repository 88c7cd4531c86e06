#pragma once

#include "core/app_context.h"
#include "core/app_settings.h"
#include "core/timing.h"
#include "platform/network_images.h"
#include "support/fake_connectivity_source.h"
#include "support/fake_host_resolver.h"
#include "support/fake_url_launcher.h"
#include "support/memory_preferences_store.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>

// Everything a screen, holder or service needs, for one test: the settings pointing at a fake
// server, a real network manager, an in-memory session, fake connectivity, resolver and URL
// launcher, a picture cache whose disk copies go to a temporary directory, and a Timing scaled
// down so no wait takes real time. `context` points at the members below.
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
    QTemporaryDir imageDirectory;
    NetworkImages images;
    AppContext context;
};
