#pragma once

#include "platform/url_launcher.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// A URL launcher that records what was asked and opened, and opens only the hosts the test lets
// it (every host when `openableHosts` is empty and `nothingOpens` is false).
class FakeUrlLauncher : public UrlLauncher
{
public:
    QStringList openableHosts;
    bool nothingOpens = false;

    bool canOpen(const QUrl &url) const override
    {
        m_asked.append(url);
        if (nothingOpens)
            return false;
        return openableHosts.isEmpty() || openableHosts.contains(url.host());
    }

    bool open(const QUrl &url) override
    {
        m_opened.append(url);
        return true;
    }

    const QList<QUrl> &asked() const { return m_asked; }
    const QList<QUrl> &opened() const { return m_opened; }

private:
    mutable QList<QUrl> m_asked;
    QList<QUrl> m_opened;
};
