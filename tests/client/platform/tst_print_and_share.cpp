// Our print and share layers: a PDF drawn onto whatever paper the printer has, page for page, and
// the desktop share sheet's three ways (folder, e-mail, path) as the user picks them.

#include "core/navigator.h"
#include "platform/printing.h"
#include "platform/share_sheet.h"
#include "support/await_task.h"
#include "support/fake_url_launcher.h"
#include "views/widgets/menu_item.h"
#include "views/widgets/notice_bar.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace
{

// A document of pageCount A5 pages, each with a black block at its top left.
QByteArray document(int pageCount)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    QPainter painter(&writer);
    // newPage is called only between pages, so exactly pageCount pages are produced, each with a
    // black block covering half its width and a quarter of its height.
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height() / 4), Qt::black);
    }
    painter.end();
    return pdf;
}

// Holds what a PDF turns out to contain when read back: its page count and its first page as an
// image.
struct Printed {
    int pages = 0;
    QImage firstPage;
};

// The bytes are taken by value because QBuffer wraps a non-const QByteArray; if loading fails,
// pageCount is 0 and firstPage stays a null image.
Printed readBack(QByteArray pdf)
{
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument read;
    read.load(&buffer);
    Printed printed { read.pageCount(), {} };
    if (printed.pages > 0) {
        // Pages render on a transparent ground: lay them on white paper.
        printed.firstPage = QImage(QSize(210, 297), QImage::Format_RGB32);
        printed.firstPage.fill(Qt::white);
        QPainter paper(&printed.firstPage);
        paper.drawImage(0, 0, read.render(0, QSize(210, 297)));
    }
    return printed;
}

// A launcher the system refuses everything to.
class RefusingLauncher : public UrlLauncher
{
public:
    // Both methods answer false, so every share way that opens a URL fails.
    bool canOpen(const QUrl &) const override { return false; }
    bool open(const QUrl &) override { return false; }
};

// Returns the first MenuItem under window whose text equals label, or nullptr if there is none.
MenuItem *itemLabelled(QWidget *window, const QString &label)
{
    for (MenuItem *item : window->findChildren<MenuItem *>()) {
        if (item->text() == label)
            return item;
    }
    return nullptr;
}

// A window with a notice bar host, as the application's main window has.
struct Window {
    Navigator navigator;

    Window()
    {
        widget()->resize(520, 860);
        // The notice bar host is installed on the navigator's widget, where NoticeBarHost::of
        // looks for it in refused; without it, the sheet's refusal notice has nowhere to appear.
        NoticeBarHost::install(widget(), Timing());
        widget()->show();
    }
    QWidget *widget() const { return navigator.widget(); }
};

// The folder of this path is the URL expected by the "open the folder" row, and the '#' in the
// text tests how mailUrl encodes it.
const ShareContent receipt { u"/tmp/receipts/transaction_42.pdf"_s,
    u"Détails de la transaction #42"_s };

} // namespace

class TstPrintAndShare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the resources compiled under the name assets before any widget is built from them.
    void initTestCase() { Q_INIT_RESOURCE(assets); }

    // The rows print onto the same A5 paper as the source, onto larger A4 paper, and onto Letter
    // paper with two pages, so both scaling and page count are checked.
    void printPages_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("paper");
        QTest::newRow("one page on A5") << 1 << int(QPageSize::A5);
        QTest::newRow("one page on A4") << 1 << int(QPageSize::A4);
        QTest::newRow("two pages on Letter") << 2 << int(QPageSize::Letter);
    }

    void printPages()
    {
        QFETCH(int, pages);
        QFETCH(int, paper);
        QByteArray printedBytes;
        QBuffer output(&printedBytes);
        output.open(QIODevice::WriteOnly);
        {
            // The writer lives only inside this block, so it has finished before printedBytes is
            // read back.
            QPdfWriter printer(&output);
            printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
            // The 150 dpi resolution sets the size of the device that printPdfPages draws onto.
            printer.setResolution(150);
            QVERIFY(printPdfPages(document(pages), printer));
        }
        const Printed printed = readBack(printedBytes);
        QCOMPARE(printed.pages, pages);
        // The page is drawn, not left blank: its top left is black, its bottom right white.
        const QImage &page = printed.firstPage;
        // The first point lies well inside the block's half-width, quarter-height area and the
        // second lies well outside it, which leaves room for the page to be scaled or centred on
        // paper of another shape.
        QCOMPARE(page.pixelColor(page.width() / 4, page.height() / 10), QColor(Qt::black));
        QCOMPARE(page.pixelColor(page.width() * 3 / 4, page.height() * 3 / 4), QColor(Qt::white));
    }

    void printUnreadable()
    {
        QByteArray out;
        QBuffer output(&out);
        output.open(QIODevice::WriteOnly);
        QPdfWriter printer(&output);
        // Bytes that are not a PDF make printPdfPages return false instead of printing blank
        // pages.
        QVERIFY(!printPdfPages("not a document", printer));
    }

    void mailAddress()
    {
        const QUrl url = DesktopShareSheet::mailUrl(receipt);
        QCOMPARE(url.scheme(), u"mailto"_s);
        // '#' must not end the address early: the whole text reaches the subject.
        QVERIFY(!url.hasFragment());
        const QUrlQuery query(url);
        // FullyDecoded lets the subject be compared with the raw text, so the accented letters and
        // the '#' must survive the encoding.
        QCOMPARE(query.queryItemValue(u"subject"_s, QUrl::FullyDecoded), receipt.text);
        const QString body = query.queryItemValue(u"body"_s, QUrl::FullyDecoded);
        QVERIFY(body.startsWith(receipt.text));
        // The body must show the path with the platform's own separators, the same form the copy
        // row puts on the clipboard.
        QVERIFY(body.contains(QDir::toNativeSeparators(receipt.filePath)));
    }

    void ways_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("opened"); // empty when nothing is opened
        QTest::addColumn<QString>("clipboard");
        // Opening the folder must launch the receipt's folder as a file URL, not the file itself.
        QTest::newRow("open the folder")
            << u"Ouvrir le dossier"_s << QUrl::fromLocalFile(u"/tmp/receipts"_s).toString()
            << QString();
        QTest::newRow("e-mail") << u"Envoyer par e-mail"_s
                                << DesktopShareSheet::mailUrl(receipt).toString() << QString();
        QTest::newRow("copy the path") << u"Copier le chemin du fichier"_s << QString()
                                       << QDir::toNativeSeparators(receipt.filePath);
    }

    void ways()
    {
        QFETCH(QString, label);
        QFETCH(QString, opened);
        QFETCH(QString, clipboard);
        // The clipboard is cleared first so that rows which copy nothing can expect an empty
        // clipboard.
        QApplication::clipboard()->clear();
        Window window;
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));

        FakeUrlLauncher launcher;
        DesktopShareSheet sheet(launcher);
        // The share task stays pending until a way is picked, so it is kept here and awaited only
        // after the click.
        QCoro::Task<> offer = sheet.shareFile(receipt, window.widget());
        // QTRY waits for the three menu items to be built before one is looked up.
        QTRY_COMPARE(window.widget()->findChildren<MenuItem *>().size(), 3);
        MenuItem *way = itemLabelled(window.widget(), label);
        QVERIFY(way);
        // The click is sent only once the item is visible, because a click on a hidden widget
        // would not reach it.
        QTRY_VERIFY(way->isVisible());
        QTest::mouseClick(way, Qt::LeftButton);
        awaitTask(std::move(offer));

        // Each way opens at most one URL: one for the folder and e-mail rows, none for copying the
        // path.
        QCOMPARE(launcher.opened().size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(launcher.opened().first().toString(), opened);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    void refused_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("notice");
        QTest::newRow("folder") << int(DesktopShareSheet::Way::openFolder) << u"Ouvrir le dossier"_s
                                << u"Impossible d'ouvrir le dossier du fichier"_s;
        QTest::newRow("e-mail") << int(DesktopShareSheet::Way::email) << u"Envoyer par e-mail"_s
                                << u"Aucune messagerie n'a pu être ouverte"_s;
    }

    void refused()
    {
        QFETCH(int, way);
        QFETCH(QString, label);
        QFETCH(QString, notice);
        RefusingLauncher launcher;
        DesktopShareSheet sheet(launcher);
        // Calling carryOut directly shows the refusal as a false return, before the same way is
        // tried through the menu.
        QVERIFY(!sheet.carryOut(DesktopShareSheet::Way(way), receipt));

        // Through the sheet, the refusal is told in the notice bar.
        Window window;
        QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
        QCoro::Task<> offer = sheet.shareFile(receipt, window.widget());
        QTRY_COMPARE(window.widget()->findChildren<MenuItem *>().size(), 3);
        MenuItem *item = itemLabelled(window.widget(), label);
        QVERIFY(item);
        QTRY_VERIFY(item->isVisible());
        QTest::mouseClick(item, Qt::LeftButton);
        awaitTask(std::move(offer));
        // The refusal must appear as the current notice on the window's host, with the text for
        // that way.
        NoticeBarHost *host = NoticeBarHost::of(window.widget());
        QVERIFY(host && host->current());
        QCOMPARE(host->current()->text(), notice);
    }
};

QTEST_MAIN(TstPrintAndShare)
#include "tst_print_and_share.moc"
