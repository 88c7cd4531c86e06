/*
 * Builds the two support addresses from the host and phone in AppSettings, with the text as an
 * encoded query value.
 */
#include "platform/support_links.h"

#include "core/app_settings.h"

using namespace Qt::StringLiterals;

namespace
{

// encodeURIComponent: everything but letters, digits and - _ . ! ~ * ' ( ) is percent-encoded.
QString uriComponent(const QString &text)
{
    // The extra set keeps ! ~ * ' ( ) as they are, so "a&b c" becomes a%26b%20c.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

} // namespace

QUrl whatsAppShortLink(const AppSettings &settings, const QString &text)
{
    return QUrl(u"https://"_s + settings.whatsappShortHost + u"/"_s + settings.supportPhone
        + u"?text="_s + uriComponent(text));
}

QUrl whatsAppApiLink(const AppSettings &settings, const QString &text)
{
    return QUrl(u"https://"_s + settings.whatsappApiHost + u"/send?phone="_s + settings.supportPhone
        + u"&text="_s + uriComponent(text));
}
