#pragma once

#include <QString>

// The installation's settings: where the shop's server lives, which public host the network check
// resolves, the WhatsApp link hosts and the support telephone number. Defaults are fixed when the
// client is built; each one can be replaced by an environment variable (demo machines and tests).
class AppSettings
{
public:
    QString baseUrl; // scheme and host, e.g. "https://api.example.com", no trailing slash
    QString probeHost; // a public host name the splash resolves to detect captive portals
    QString whatsappShortHost; // host of the short WhatsApp links ("wa.me")
    QString whatsappApiHost; // host of the WhatsApp API links ("api.whatsapp.com")
    QString supportPhone; // the support's number in international form, digits only

    // The values the client was built with.
    static AppSettings defaults();
    // The build defaults, each replaced by TAMSEL_BASE_URL, TAMSEL_PROBE_HOST,
    // TAMSEL_WHATSAPP_SHORT_HOST, TAMSEL_WHATSAPP_API_HOST or TAMSEL_SUPPORT_PHONE when that
    // variable is set and not empty.
    static AppSettings fromEnvironment();

    // The address of a server path or of a picture path the server returned ("/storage/a.png" or
    // "storage/a.png"): the base address with exactly one slash before the path.
    QString urlFor(const QString &path) const;
};
