#pragma once

// Where the receipts of one ProviderScope go: the print layer and the share layer. The
// application uses the system's print dialog and our desktop share sheet; a test installs its own
// before pressing "Imprimer" or "Partager":
//
//     receiptOutlets(scope).setPrinter(&fakePrinter);

#include <QObject>

#include <memory>

class DocumentPrinter;
class ProviderScope;
class ShareSheet;
class UrlLauncher;

class ReceiptOutlets : public QObject
{
public:
    explicit ReceiptOutlets(ProviderScope &scope);
    ~ReceiptOutlets() override;

    DocumentPrinter &printer() const;
    ShareSheet &shareSheet() const;

    // Sends the receipts to printer or sheet (not owned; it must outlive its use here) instead of
    // the system's; nullptr goes back to the system's.
    void setPrinter(DocumentPrinter *printer) { m_printer = printer; }
    void setShareSheet(ShareSheet *sheet) { m_shareSheet = sheet; }

private:
    std::unique_ptr<UrlLauncher> m_ownLauncher; // when the context has none
    std::unique_ptr<DocumentPrinter> m_systemPrinter;
    std::unique_ptr<ShareSheet> m_systemShareSheet;
    DocumentPrinter *m_printer = nullptr;
    ShareSheet *m_shareSheet = nullptr;
};

ReceiptOutlets &receiptOutlets(ProviderScope &scope);
