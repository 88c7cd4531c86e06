#pragma once

// How a transaction reads on its detail screen: the colour and word of its type, the words and
// colours of its payment status, the money and date forms, and which actions it still allows.
// Kept apart from the widgets so that every card and the sheets say the same thing.

#include <QColor>
#include <QString>

#include <optional>

struct Transaction;

namespace DetailWords
{

// The neutral accent of the screen (spinner, initials badge).
inline const QColor indigo { 0x4F, 0x46, 0xE5 };
// The "Imprimer" button.
inline const QColor navy { 0x0F, 0x17, 0x2A };
// The background of the notice after a cancellation.
inline const QColor teal { 0x00, 0xC1, 0x9A };

// Green for a sale, pink-red for anything else.
QColor typeColour(const Transaction &transaction);
// "Vente" or "Achat".
QString typeWord(const Transaction &transaction);

enum class StatusKind { Paid, Pending, Partial };

// An absent status counts as "pending"; any value other than "paid" and "pending" is partial.
StatusKind statusKind(const std::optional<QString> &paymentStatus);

struct StatusLook {
    QString pillText; // the header's pill: "Payé", "Impayé", "Partiel"
    QString badgeText; // the Paiement card's badge
    QColor colour; // the badge's text and icon
    QColor background; // the badge's fill
};
StatusLook statusLook(StatusKind kind);

// "#,##0" in French followed by " FCFA": 10000 -> "10 000 FCFA" (U+202F between groups).
QString money(double amount);
// "dd MMM yyyy · HH:mm" in French, or "—" when the transaction has no readable date.
QString dateText(const Transaction &transaction);

// A sale still open ("pending" or "partial") with something left to pay.
bool canAddPayment(const Transaction &transaction);
// A sale still open: its lines and discount may be changed on the sale screen.
bool canEdit(const Transaction &transaction);

} // namespace DetailWords
