#pragma once

// The layout of the receipt, from the transaction, the shop and the logo already in hand: no
// request, no waiting. generatePDF (transaction_receipt.h) gathers the shop and the logo and
// calls buildReceiptPdf.

#include "models/shop.h"
#include "models/transaction.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// What the receipt's header band shows of the shop. Empty texts are left out of the band.
struct ReceiptShop {
    QString name = QStringLiteral("Boutique");
    QString category;
    QString address;
    QString telephone;

    // The shop's name ("Boutique" when absent), category name, address and telephone.
    static ReceiptShop from(const std::optional<Shop> &shop);
};

// The transaction's id as the receipt writes it (number, file name, share text); "null" for a
// transaction the server gave without id.
QString receiptIdText(const Transaction &transaction);

// The receipt as PDF bytes: A5 pages, every block top to bottom, the product lines flowing onto
// further pages (with the table's heading again) when they do not fit. Empty when the document
// cannot be built: the Nunito faces cannot be loaded, or createdAt is absent or unreadable.
std::optional<QByteArray> buildReceiptPdf(
    const Transaction &transaction, const ReceiptShop &shop, const QImage &logo);
