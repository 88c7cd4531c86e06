#pragma once

// The receipt of one transaction: an A5 PDF document with the shop's header, the type and payment
// badges, the net amount, the customer, the product lines and the totals. The detail screen prints
// it through the system print dialog or saves it to the temporary folder and shares it.
//
// The shop comes from shopWithRolesProvider (awaited while it loads, fetched again when it
// failed); its logo is fetched from the server, or our own logo is used. Where the document goes
// (print dialog, share sheet) is chosen per scope by receiptOutlets() (receipt_outlets.h), so
// tests never open a system dialog.

#include "models/transaction.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class ProviderScope;
class QWidget;

// The PDF bytes of the receipt; empty when the document cannot be built (the Nunito faces cannot
// be loaded, or the transaction has no readable createdAt).
QCoro::Task<std::optional<QByteArray>> generatePDF(ProviderScope &scope, Transaction transaction);

// Builds the receipt and offers it to the print dialog, shown over parent's window. True when it
// was printed; false when it could not be built, the dialog was cancelled or printing failed.
// Shows no message of its own.
QCoro::Task<bool> printTransaction(
    ProviderScope &scope, Transaction transaction, QWidget *parent = nullptr);

// Builds the receipt, writes it to "transaction_<id>.pdf" in the temporary folder (replacing a
// file of that name) and offers that file to the share sheet with the text
// "Détails de la transaction #<id>"; resumes when the share sheet is closed. Gives the file's path,
// or nothing when no file was written. Shows no message of its own.
QCoro::Task<std::optional<QString>> shareTransaction(
    ProviderScope &scope, Transaction transaction, QWidget *parent = nullptr);

// "transaction_<id>.pdf" in QDir::tempPath().
QString receiptFilePath(const Transaction &transaction);
// "Détails de la transaction #<id>".
QString receiptShareText(const Transaction &transaction);
