/*
 * Shows the cart's amounts in three fields and passes edits of the amount to pay, and clicks of
 * the paid switch, back to the cart notifier. Data flows two ways. From the cart it comes through
 * syncFromCart, syncTotalsOnly and showCart. From the user it goes through onAmountToPayEdited and
 * onSwitchClicked, which update the cart first and then set the paid field. The constructor ends
 * with showCart, so only the total and the switch are filled at first; the amount to pay and the
 * paid field stay empty until a sync.
 */
#include "views/actions/sale_totals.h"

#include "core/text_forms.h"
#include "providers/notifiers/cart_notifier.h"
#include "views/actions/paid_switch.h"
#include "views/actions/total_field.h"
#include "views/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using TextForms::numberText;

namespace
{

// Equal text is skipped, so a field being typed in keeps its cursor and selection.
void setIfDifferent(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

QString paidTextOf(const CartState &cart)
{
    // An unpaid cart shows zero in the paid field, whatever the amount to pay.
    return numberText(cart.isPaid ? cart.totalAmountToPaid : 0.0);
}

} // namespace

SaleTotals::SaleTotals(CartNotifier &cart, QWidget *parent)
    : QWidget(parent)
    , m_cart(cart)
    , m_total(new TotalField(u"Total"_s, false))
    , m_amountToPay(new TotalField(u"Total à payer"_s, true))
    , m_paid(new QLineEdit)
    , m_switch(new PaidSwitch)
{
    auto *amounts = new QHBoxLayout;
    amounts->setSpacing(16);
    amounts->addWidget(m_total);
    amounts->addWidget(m_amountToPay);
    amounts->addStretch(1);

    auto *paidLabel = new QLabel(u"Total Payé : "_s);
    QFont bold = paidLabel->font();
    bold.setPixelSize(14);
    bold.setBold(true);
    paidLabel->setFont(bold);
    paidLabel->setBuddy(m_paid);

    m_paid->setFixedHeight(35);
    m_paid->setAccessibleName(u"Total Payé"_s);
    m_paid->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_paid->setStyleSheet(u"QLineEdit { background: %1; border: none; border-radius: 10px; "
                          "padding: 0px 10px; } QLineEdit:focus { border: 2px solid %2; }"_s.arg(
                              AppColors::fieldFill.name(), AppColors::brandGreen.name()));

    auto *paidRow = new QHBoxLayout;
    paidRow->setSpacing(8);
    paidRow->addWidget(paidLabel);
    paidRow->addWidget(m_paid, 1);
    paidRow->addWidget(new QLabel(u"Payée"_s));
    paidRow->addWidget(m_switch);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(amounts);
    layout->addLayout(paidRow);

    connect(m_amountToPay, &TotalField::edited, this, &SaleTotals::onAmountToPayEdited);
    connect(m_switch, &PaidSwitch::clicked, this, &SaleTotals::onSwitchClicked);
    showCart(m_cart.state());
}

void SaleTotals::syncFromCart(const CartState &cart)
{
    m_total->setText(numberText(cart.totalAmount()));
    m_amountToPay->setText(numberText(cart.totalAmountToPaid));
    // Unlike syncTotalsOnly, every field is written even when equal, so any partial payment typed
    // in the paid field is lost.
    m_paid->setText(paidTextOf(cart));
}

void SaleTotals::syncTotalsOnly(const CartState &cart)
{
    setIfDifferent(m_total->lineEdit(), numberText(cart.totalAmount()));
    setIfDifferent(m_amountToPay->lineEdit(), numberText(cart.totalAmountToPaid));
    setIfDifferent(m_paid, paidTextOf(cart));
}

void SaleTotals::showCart(const CartState &cart)
{
    setIfDifferent(m_total->lineEdit(), numberText(cart.totalAmount()));
    // The amount to pay and the paid field are left as they are.
    m_switch->setChecked(cart.isPaid);
}

QString SaleTotals::amountToPayText() const
{
    return m_amountToPay->text();
}

QString SaleTotals::paidText() const
{
    return m_paid->text();
}

void SaleTotals::onAmountToPayEdited(const QString &text)
{
    // Unreadable text counts as 0 in the cart, while the field keeps what was typed.
    m_cart.updateAmountToPaid(TextForms::parseDecimal(text, 0.0));
    // isPaid is read after the update, and the typed text itself, not a reformatted number, is
    // copied to the paid field.
    m_paid->setText(m_cart.state().isPaid ? text : u"0.0"_s);
}

void SaleTotals::onSwitchClicked(bool paid)
{
    m_cart.setIsPaid(paid);
    // Copies whatever is in the amount-to-pay field, even text that does not read as a number.
    m_paid->setText(paid ? m_amountToPay->text() : u"0.0"_s);
}
