#include "views/transaction/transaction_receipt.h"

#include "core/completion.h"
#include "core/provider_scope.h"
#include "platform/printing.h"
#include "platform/share_sheet.h"
#include "providers/shop_with_roles_provider.h"
#include "views/transaction/receipt_document.h"
#include "views/transaction/receipt_logo.h"
#include "views/transaction/receipt_outlets.h"

#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace
{

// Resumes at the holder's next change, or when it goes.
QCoro::Task<> nextChange(StateHolderBase &holder)
{
    const Completion<bool> changed;
    const QObject connections; // ends both connections with this coroutine
    QObject::connect(
        &holder, &StateHolderBase::changed, &connections, [changed] { changed.complete(true); });
    QObject::connect(&holder, &QObject::destroyed, &connections, [changed] { changed.complete(); });
    co_await changed;
}

// The shop as the shop-with-roles holder has it: awaited while its first load runs, asked again
// once when it failed. Nothing when no shop can be had (the receipt then names "Boutique").
QCoro::Task<std::optional<Shop>> currentShop(ProviderScope &scope)
{
    ShopWithRolesNotifier &holder = shopWithRolesProvider(scope);
    const QPointer<ShopWithRolesNotifier> alive(&holder);
    while (alive && holder.state().isLoading())
        co_await nextChange(holder);
    if (!alive)
        co_return std::nullopt;
    // Plain ifs rather than ?: around co_await and co_return: g++ 12 miscompiles some of those.
    std::optional<ShopWithRoles> held;
    if (holder.state().hasValue())
        held = holder.state().value();
    else
        held = co_await holder.fetchShopWithRoles();
    std::optional<Shop> shop;
    if (held)
        shop = held->shop;
    co_return shop;
}

bool writeReceipt(const QString &path, const QByteArray &pdf)
{
    // Written aside and renamed over the old file: a failure leaves no half-written receipt.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(pdf) != pdf.size())
        return false;
    return file.commit();
}

} // namespace

QString receiptFilePath(const Transaction &transaction)
{
    return QDir(QDir::tempPath())
        .filePath(u"transaction_"_s + receiptIdText(transaction) + u".pdf"_s);
}

QString receiptShareText(const Transaction &transaction)
{
    return u"Détails de la transaction #"_s + receiptIdText(transaction);
}

QCoro::Task<std::optional<QByteArray>> generatePDF(ProviderScope &scope, Transaction transaction)
{
    // Without its date the receipt cannot be laid out; no need to ask the server anything.
    if (!transaction.createdAtTime())
        co_return std::nullopt;
    const std::optional<Shop> shop = co_await currentShop(scope);
    std::optional<QString> logoPath;
    if (shop)
        logoPath = shop->logo;
    const QImage logo = co_await fetchReceiptLogo(scope.context(), logoPath);
    std::optional<QByteArray> pdf = buildReceiptPdf(transaction, ReceiptShop::from(shop), logo);
    co_return pdf;
}

QCoro::Task<bool> printTransaction(ProviderScope &scope, Transaction transaction, QWidget *parent)
{
    const QPointer<QWidget> owner(parent);
    const QPointer<ReceiptOutlets> outlets(&receiptOutlets(scope));
    const std::optional<QByteArray> pdf = co_await generatePDF(scope, transaction);
    // Nothing is offered once the screen that asked has closed.
    if (!pdf || !outlets || (parent && !owner))
        co_return false;
    // Arguments go through named values: g++ 12 destroys a temporary handed to a coroutine
    // inside a co_await expression twice.
    const QString title = u"transaction_"_s + receiptIdText(transaction);
    const bool printed = co_await outlets->printer().printPdf(*pdf, title, owner.data());
    co_return printed;
}

QCoro::Task<std::optional<QString>> shareTransaction(
    ProviderScope &scope, Transaction transaction, QWidget *parent)
{
    const QPointer<QWidget> owner(parent);
    const QPointer<ReceiptOutlets> outlets(&receiptOutlets(scope));
    const std::optional<QByteArray> pdf = co_await generatePDF(scope, transaction);
    if (!pdf || !outlets)
        co_return std::nullopt;
    const QString path = receiptFilePath(transaction);
    if (!writeReceipt(path, *pdf))
        co_return std::nullopt;
    if (parent && !owner)
        co_return path;
    const ShareContent content { path, receiptShareText(transaction) };
    co_await outlets->shareSheet().shareFile(content, owner.data());
    co_return path;
}
