#include "platform/url_launcher.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

bool SystemUrlLauncher::canOpen(const QUrl &url) const
{
    // Qt cannot ask the system beforehand; a valid web address always has a browser to go to.
    return url.isValid() && (url.scheme() == u"https"_s || url.scheme() == u"http"_s)
        && !url.host().isEmpty();
}

bool SystemUrlLauncher::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
