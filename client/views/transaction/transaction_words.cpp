/*
 * Turns one transaction into the words, colours and action checks its detail screen shows, reading
 * only the Transaction given, the shared colours and the text helpers; nothing is kept between
 * calls, so the functions can be called in any order.
 */
#include "views/transaction/transaction_words.h"

#include "core/text_forms.h"
#include "models/transaction.h"
#include "views/app_colors.h"

using namespace Qt::StringLiterals;

namespace DetailWords
{

QColor typeColour(const Transaction &transaction)
{
    return transaction.isSale() ? AppColors::sales : AppColors::purchases;
}

QString typeWord(const Transaction &transaction)
{
    return transaction.isSale() ? u"Vente"_s : u"Achat"_s;
}

StatusKind statusKind(const std::optional<QString> &paymentStatus)
{
    // A missing status becomes "pending", so it shows as unpaid. Only the exact strings "paid" and
    // "pending" are matched, so any other value, such as "refunded", counts as Partial.
    const QString status = paymentStatus.value_or(u"pending"_s);
    if (status == "paid"_L1)
        return StatusKind::Paid;
    if (status == "pending"_L1)
        return StatusKind::Pending;
    return StatusKind::Partial;
}

StatusLook statusLook(StatusKind kind)
{
    switch (kind) {
    case StatusKind::Paid:
        return { u"Payé"_s, u"Transaction payée"_s, AppColors::sales, QColor(0xD1, 0xFA, 0xE5) };
    case StatusKind::Pending:
        return { u"Impayé"_s, u"Non payée"_s, AppColors::purchases, QColor(0xFF, 0xE4, 0xEA) };
    case StatusKind::Partial:
        // Partial leaves the switch so that it is handled by the return below.
        break;
    }
    return { u"Partiel"_s, u"Partiellement payée"_s, AppColors::amber, QColor(0xFE, 0xF3, 0xC7) };
}

QString money(double amount)
{
    return TextForms::frenchWhole(amount) + u" FCFA"_s;
}

QString dateText(const Transaction &transaction)
{
    const std::optional<QDateTime> created = transaction.createdAtTime();
    // With no readable date the card shows a dash instead of an empty line.
    if (!created)
        return u"—"_s;
    return TextForms::formatDate(*created, TextForms::DatePattern::monthNameTime);
}

bool canAddPayment(const Transaction &transaction)
{
    // An open sale whose remainingAmount is 0 takes no more payments, but canEdit still lets it be
    // changed.
    return transaction.isSale() && transaction.isOpen() && transaction.remainingAmount() > 0;
}

bool canEdit(const Transaction &transaction)
{
    return transaction.isSale() && transaction.isOpen();
}

} // namespace DetailWords
