/*
 * Builds a bottom sheet that offers three ways to share a file, and carries out the way the user
 * picks. shareFile fills the sheet with a title, the file's name and one MenuItem per Way. Each
 * item calls carryOut, closes the sheet with finish(way) and then reports the result through
 * tellOutcome. carryOut either opens the file's folder or a mailto: address through the injected
 * UrlLauncher, or it puts the file's native path on the clipboard.
 */
#include "platform/share_sheet.h"

#include "core/bottom_sheet.h"
#include "platform/url_launcher.h"
#include "views/constants.h"
#include "views/widgets/menu_item.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

// The label has no parent; the layout that receives it takes ownership. The colour is set in the
// WindowText role of the label's own palette.
QLabel *sheetLabel(const QString &text, int pixelSize, bool bold, const QColor &colour)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// What the user is told when a way did not work, or that the copy did.
void tellOutcome(QWidget *window, DesktopShareSheet::Way way, bool done)
{
    // The pointer is a QPointer kept by the item, so it is null when the window was closed before
    // the user picked a way.
    if (!window)
        return;
    // A successful copy is the only success that gets a notice; a successful openFolder or email
    // shows nothing.
    if (way == DesktopShareSheet::Way::copyPath && done) {
        simpleNoticeBarMethod(
            window, u"Chemin du fichier copié"_s, AppColors::noticeGreen, AppColors::noticeBlack);
        return;
    }
    if (done)
        return;
    const QString text = way == DesktopShareSheet::Way::openFolder
        ? u"Impossible d'ouvrir le dossier du fichier"_s
        : u"Aucune messagerie n'a pu être ouverte"_s;
    simpleNoticeBarMethod(window, text, AppColors::noticeRed, AppColors::noticeBlack);
}

} // namespace

DesktopShareSheet::DesktopShareSheet(UrlLauncher &launcher)
    : m_launcher(launcher)
{
}

QUrl DesktopShareSheet::mailUrl(const ShareContent &content)
{
    // QUrlQuery percent-encodes the items when the URL is built. The text serves as the subject
    // and as the start of the body, and the body ends with the path in native separators
    // (backslashes on Windows).
    QUrlQuery query;
    query.addQueryItem(u"subject"_s, content.text);
    query.addQueryItem(u"body"_s,
        content.text + u"\n\nLe document est joint à ce message : "_s
            + QDir::toNativeSeparators(content.filePath));
    QUrl url(u"mailto:"_s);
    url.setQuery(query);
    return url;
}

bool DesktopShareSheet::carryOut(Way way, const ShareContent &content)
{
    switch (way) {
    case Way::openFolder:
        return m_launcher.open(QUrl::fromLocalFile(QFileInfo(content.filePath).absolutePath()));
    case Way::email:
        return m_launcher.open(mailUrl(content));
    case Way::copyPath:
        // A null clipboard makes the copy count as failed.
        if (QClipboard *clipboard = QGuiApplication::clipboard()) {
            clipboard->setText(QDir::toNativeSeparators(content.filePath));
            return true;
        }
        return false;
    }
    // Only a value outside the three enumerators reaches this line.
    return false;
}

QCoro::Task<> DesktopShareSheet::shareFile(ShareContent content, QWidget *parent)
{
    // The sheet goes over the parent's top-level window, or over the active window when no parent
    // is given; with neither, nothing is shown.
    const QPointer<QWidget> window(parent ? parent->window() : QApplication::activeWindow());
    if (!window)
        co_return;

    auto *sheet = new BottomSheet(BottomSheet::Sizing::FitContent);
    sheet->setAccessibleName(u"Partager le reçu"_s);
    QVBoxLayout *layout = sheet->contentLayout();
    layout->setSpacing(4);
    layout->addWidget(sheetLabel(u"Partager le reçu"_s, 20, true, AppColors::textDark));
    layout->addWidget(
        sheetLabel(QFileInfo(content.filePath).fileName(), 14, false, AppColors::textGrey));

    // Each callback holds copies of way, content and the window pointer, so it works after this
    // coroutine's locals are gone. It also captures this, so this object must outlive the sheet.
    const auto addWay = [&](Way way, const QString &icon, const QString &label) {
        layout->addWidget(new MenuItem(icon, label, [this, sheet, way, content, window] {
            // carryOut runs before finish, so the notice can be chosen after the sheet is closed.
            const bool done = carryOut(way, content);
            sheet->finish(way);
            tellOutcome(window, way, done);
        }));
    };
    addWay(Way::openFolder, u"inventory_2"_s, u"Ouvrir le dossier"_s);
    addWay(Way::email, u"share"_s, u"Envoyer par e-mail"_s);
    // The attachment hint sits between the e-mail item and the copy item, right under the way it
    // concerns.
    layout->addWidget(sheetLabel(
        u"La messagerie ne joint pas le fichier d'elle-même : ajoutez-le au message depuis "
        u"le dossier."_s,
        12, false, AppColors::textGrey));
    addWay(Way::copyPath, u"receipt_long"_s, u"Copier le chemin du fichier"_s);

    // Suspends until the sheet is closed.
    co_await sheet->openAny(window);
}
