#include "platform/printing.h"

#include "core/dialogs.h"

#include <QBuffer>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// Pages are drawn as pictures; 300 dots per inch is what office printers resolve, and keeps an
// A5 page near 25 MB of pixels whatever the printer announces.
constexpr double largestDotsPerInch = 300;

} // namespace

bool printPdfPages(const QByteArray &pdf, QPagedPaintDevice &device)
{
    // Not a PDF at all: QtPdf would leak its loader on such bytes.
    if (!pdf.startsWith("%PDF-"))
        return false;
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return false;

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF area(device.width(), device.height());
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            return false;
        const QSizeF points = document.pagePointSize(page);
        if (points.isEmpty())
            continue;
        const QSizeF fitted = points.scaled(area, Qt::KeepAspectRatio);
        const double dotsPerPoint
            = std::min(fitted.width() / points.width(), largestDotsPerInch / 72.0);
        const QImage image = document.render(page, (points * dotsPerPoint).toSize());
        const QPointF corner(
            (area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2);
        painter.drawImage(QRectF(corner, fitted), image);
    }
    return painter.end();
}

QCoro::Task<bool> SystemDocumentPrinter::printPdf(QByteArray pdf, QString title, QWidget *parent)
{
    const auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    // The receipt is A5; the user may still pick any paper, the pages are fitted to it.
    printer->setPageSize(QPageSize(QPageSize::A5));
    auto *dialog = new QPrintDialog(printer.get(), parent ? parent->window() : nullptr);
    dialog->setWindowTitle(u"Imprimer"_s);
    const int answer = co_await Dialogs::open(dialog);
    if (answer != QDialog::Accepted)
        co_return false;
    co_return printPdfPages(pdf, *printer);
}
