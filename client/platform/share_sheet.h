#pragma once

// Sharing a file (the receipt) with a text, the way the platform offers it. Behind an interface so
// the screens that share can be tested without showing anything.
//
// Desktops have no system share sheet, so DesktopShareSheet offers the three ways a shop's desktop
// has: opening the folder that holds the file (to drag it into WhatsApp or a browser), writing an
// e-mail with the mail client, and copying the file's path. A mailto: address cannot carry an
// attachment, so the e-mail gets the text and the file's path and the sheet tells the user to
// attach the file.

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

class QWidget;
class UrlLauncher;

struct ShareContent {
    QString filePath;
    QString text; // also the e-mail's subject
};

class ShareSheet
{
public:
    virtual ~ShareSheet() = default;

    // Offers the file over parent's window and resumes when the offer is closed.
    virtual QCoro::Task<> shareFile(ShareContent content, QWidget *parent) = 0;
};

class DesktopShareSheet : public ShareSheet
{
public:
    // The ways the sheet offers, in the order shown.
    enum class Way { openFolder, email, copyPath };

    // launcher opens the folder and the mail client; it must outlive the sheet.
    explicit DesktopShareSheet(UrlLauncher &launcher);

    QCoro::Task<> shareFile(ShareContent content, QWidget *parent) override;

    // Carries out one way at once, without the sheet; false when the system refused it.
    bool carryOut(Way way, const ShareContent &content);

    // mailto: with the text as subject, and as body the text followed by the file's path.
    static QUrl mailUrl(const ShareContent &content);

private:
    UrlLauncher &m_launcher;
};
