#pragma once

// The totals section of the sale screen: "Total" (read-only) and "Total à payer" side by side,
// then "Total Payé : " with the paid-amount field and the "Payée" switch.
// - "Total à payer" gives its amount to the cart at each change (the difference to the total
//   becomes the discount) and, when the sale is marked paid, the same text to the paid field;
// - the switch marks the cart paid or not and sets the paid field to "Total à payer" or "0.0";
// - the paid field is free: a partial payment typed there changes nothing in the cart, and is
//   written over whenever the cart's lines change.

#include "models/cart_state.h"

#include <QWidget>

class CartNotifier;
class PaidSwitch;
class QLineEdit;
class TotalField;

class SaleTotals : public QWidget
{
    Q_OBJECT
public:
    explicit SaleTotals(CartNotifier &cart, QWidget *parent = nullptr);

    // Writes the three amounts from the cart.
    void syncFromCart(const CartState &cart);
    // The same, touching only the fields whose text differs.
    void syncTotalsOnly(const CartState &cart);
    // Redraws from the cart: the total when it differs, and the switch.
    void showCart(const CartState &cart);

    QString amountToPayText() const;
    QString paidText() const;

    TotalField *totalField() const { return m_total; }
    TotalField *amountToPayField() const { return m_amountToPay; }
    QLineEdit *paidField() const { return m_paid; }
    PaidSwitch *paidSwitch() const { return m_switch; }

private:
    void onAmountToPayEdited(const QString &text);
    void onSwitchClicked(bool paid);

    CartNotifier &m_cart;
    TotalField *m_total;
    TotalField *m_amountToPay;
    QLineEdit *m_paid;
    PaidSwitch *m_switch;
};
