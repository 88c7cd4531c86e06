/*
 * Builds the picture for the receipt's header. fetchReceiptLogo makes an address at the server's
 * root with receiptLogoUrl, waits for a plain GET on the context's network manager and decodes the
 * answer. When there is no path, no network manager, no settings, no 200 answer or no decodable
 * picture, it gives applicationLogo instead. The reply is held by a unique_ptr whose deleter calls
 * deleteLater, so the reply is released on every way out of the coroutine.
 */
#include "views/transaction/receipt_logo.h"

#include "core/app_context.h"
#include "core/app_settings.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// Hands the reply to the event loop with deleteLater instead of deleting it at once.
struct LaterDelete {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

// Example: a base address whose path is /api/ keeps only its scheme, host and port.
QString receiptLogoUrl(const AppSettings &settings, const QString &logoPath)
{
    // Pictures are served from the server's root, not under the API's path.
    const QString root = QUrl(settings.baseUrl)
                             .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                                 | QUrl::StripTrailingSlash)
                             .toString();
    // A path that already starts with a slash is appended as is; any other path gets one slash in
    // front.
    if (logoPath.startsWith(u'/'))
        return root + logoPath;
    return root + u'/' + logoPath;
}

QImage applicationLogo()
{
    return QImage(u":/images/Logo_tamsel_pro_trans.png"_s);
}

QCoro::Task<QImage> fetchReceiptLogo(AppContext &context, std::optional<QString> logoPath)
{
    // A path of only whitespace counts as empty. Without a network manager or settings no request
    // can be made.
    if (!logoPath || logoPath->trimmed().isEmpty() || !context.network || !context.settings)
        co_return applicationLogo();

    const QUrl url(receiptLogoUrl(*context.settings, *logoPath));
    const std::unique_ptr<QNetworkReply, LaterDelete> reply(
        context.network->get(QNetworkRequest(url)));
    co_await reply.get();

    // A failed request carries no status, which reads as 0 and so also falls back to our own logo.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
        const QImage logo = QImage::fromData(reply->readAll());
        if (!logo.isNull())
            co_return logo;
    }
    co_return applicationLogo();
}
