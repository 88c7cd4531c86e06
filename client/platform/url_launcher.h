#pragma once

// Opening an address outside the application (the WhatsApp links to the support), behind an
// interface so the screens that do it can be tested without starting a browser.

#include <QUrl>

class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;

    // Whether the system has something that opens this kind of address.
    virtual bool canOpen(const QUrl &url) const = 0;
    // Opens the address; false when the system refused it.
    virtual bool open(const QUrl &url) = 0;
};

// QDesktopServices: web addresses go to the default browser (which hands WhatsApp links on to
// the WhatsApp application when one is installed).
class SystemUrlLauncher : public UrlLauncher
{
public:
    bool canOpen(const QUrl &url) const override;
    bool open(const QUrl &url) override;
};
