#pragma once

// The collaborators every state holder, service call and screen works with, created once in main()
// (or by a test) and handed down through the ProviderScope. Nothing here is a global.

class QNetworkAccessManager;
class AppSettings;
class PreferencesStore;
class ConnectivitySource;
class HostResolver;
class Timing;
class UrlLauncher;
class NetworkImages;

struct AppContext {
    const AppSettings *settings = nullptr;
    QNetworkAccessManager *network = nullptr;
    PreferencesStore *preferences = nullptr;
    ConnectivitySource *connectivity = nullptr;
    HostResolver *resolver = nullptr;
    Timing *timing = nullptr;
    UrlLauncher *urlLauncher = nullptr;
    NetworkImages *images = nullptr; // pictures from the server, cached in memory and on disk
};
