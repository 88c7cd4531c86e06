/*
 * Builds the installation settings from values fixed at build time, each optionally replaced by an
 * environment variable, and joins server paths onto the base address. Both factories strip
 * trailing slashes from the base address, so urlFor can insert exactly one slash between it and a
 * relative path.
 */
#include "core/app_settings.h"

#include <QtGlobal>

namespace
{

// Unset, empty and whitespace-only variables all fall back, e.g. "  " gives the build default; a
// set value is returned trimmed.
QString fromEnvironment(const char *variable, const char *fallback)
{
    const QString value = qEnvironmentVariable(variable).trimmed();
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

QString withoutTrailingSlashes(QString url)
{
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

} // namespace

AppSettings AppSettings::defaults()
{
    AppSettings settings;
    settings.baseUrl = withoutTrailingSlashes(QString::fromUtf8(TAMSEL_DEFAULT_BASE_URL));
    settings.probeHost = QString::fromUtf8(TAMSEL_DEFAULT_PROBE_HOST);
    settings.whatsappShortHost = QString::fromUtf8(TAMSEL_DEFAULT_WHATSAPP_SHORT_HOST);
    settings.whatsappApiHost = QString::fromUtf8(TAMSEL_DEFAULT_WHATSAPP_API_HOST);
    settings.supportPhone = QString::fromUtf8(TAMSEL_DEFAULT_SUPPORT_PHONE);
    return settings;
}

// The leading :: picks the file's helper rather than this static member of the same name; only the
// base address is stripped of slashes.
AppSettings AppSettings::fromEnvironment()
{
    AppSettings settings;
    settings.baseUrl
        = withoutTrailingSlashes(::fromEnvironment("TAMSEL_BASE_URL", TAMSEL_DEFAULT_BASE_URL));
    settings.probeHost = ::fromEnvironment("TAMSEL_PROBE_HOST", TAMSEL_DEFAULT_PROBE_HOST);
    settings.whatsappShortHost
        = ::fromEnvironment("TAMSEL_WHATSAPP_SHORT_HOST", TAMSEL_DEFAULT_WHATSAPP_SHORT_HOST);
    settings.whatsappApiHost
        = ::fromEnvironment("TAMSEL_WHATSAPP_API_HOST", TAMSEL_DEFAULT_WHATSAPP_API_HOST);
    settings.supportPhone = ::fromEnvironment("TAMSEL_SUPPORT_PHONE", TAMSEL_DEFAULT_SUPPORT_PHONE);
    return settings;
}

QString AppSettings::urlFor(const QString &path) const
{
    if (path.startsWith(u'/'))
        return baseUrl + path;
    return baseUrl + u'/' + path;
}
