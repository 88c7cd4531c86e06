/*
 * Keeps one ProviderScope's printer and share sheet. The system ones are built once, in the
 * constructor. printer() and shareSheet() return an installed replacement when there is one, and
 * the system's otherwise.
 */
#include "views/transaction/receipt_outlets.h"

#include "core/provider_scope.h"
#include "platform/printing.h"
#include "platform/share_sheet.h"
#include "platform/url_launcher.h"

namespace
{

// The context's launcher is used when present. Otherwise one is created into own, which is
// declared before the share sheet and so already exists here.
UrlLauncher &launcherFor(ProviderScope &scope, std::unique_ptr<UrlLauncher> &own)
{
    if (scope.context().urlLauncher)
        return *scope.context().urlLauncher;
    own = std::make_unique<SystemUrlLauncher>();
    return *own;
}

} // namespace

ReceiptOutlets::ReceiptOutlets(ProviderScope &scope)
    : m_systemPrinter(std::make_unique<SystemDocumentPrinter>())
    , m_systemShareSheet(std::make_unique<DesktopShareSheet>(launcherFor(scope, m_ownLauncher)))
{
}

ReceiptOutlets::~ReceiptOutlets() = default;

DocumentPrinter &ReceiptOutlets::printer() const
{
    return m_printer ? *m_printer : *m_systemPrinter;
}

ShareSheet &ReceiptOutlets::shareSheet() const
{
    return m_shareSheet ? *m_shareSheet : *m_systemShareSheet;
}

ReceiptOutlets &receiptOutlets(ProviderScope &scope)
{
    return scope.holder<ReceiptOutlets>();
}
