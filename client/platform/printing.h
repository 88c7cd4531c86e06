#pragma once

// Printing a finished PDF document (the receipt) through the system print dialog. The dialog is
// behind an interface so the screens that print can be tested without opening it.
//
// Whatever paper the user picks, the printer receives the same document: each page is drawn
// whole, scaled to fit the printable area and centred.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

class QPagedPaintDevice;
class QWidget;

class DocumentPrinter
{
public:
    virtual ~DocumentPrinter() = default;

    // Offers pdf to the user's printers, titled title, over parent's window; resumes when the
    // dialog is closed. True when the document was printed.
    virtual QCoro::Task<bool> printPdf(QByteArray pdf, QString title, QWidget *parent) = 0;
};

// QPrintDialog, shown window-modal (no nested event loop); on acceptance the pages are printed
// with printPdfPages.
class SystemDocumentPrinter : public DocumentPrinter
{
public:
    QCoro::Task<bool> printPdf(QByteArray pdf, QString title, QWidget *parent) override;
};

// Draws every page of pdf onto device (a QPrinter, or a QPdfWriter in tests), one page of the
// document per page of the device, each scaled to fit and centred. False when pdf cannot be
// read or the device cannot be painted on.
bool printPdfPages(const QByteArray &pdf, QPagedPaintDevice &device);
