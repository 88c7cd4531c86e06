#pragma once

// The sheet in which the user records one partial payment on a credit sale: what is still due
// (the net amount less the payments received) as "Montant restant", a number field "Montant payé
// (FCFA)" and the button "Enregistrer le paiement". The field must hold a number above 0 ("Entrez
// le montant" when empty, "Montant invalide" otherwise); a valid amount is handed to the screen,
// which sends it and closes the sheet when the answer arrives. There is no upper bound: the
// server decides.

#include "core/bottom_sheet.h"

#include <optional>

class FieldDecoration;
class QLabel;
class QLineEdit;
class QPushButton;
class ProgressRing;

class PaymentBottomSheet : public BottomSheet
{
    Q_OBJECT
public:
    explicit PaymentBottomSheet(double remainingAmount, QWidget *parent = nullptr);

    // The amount the field holds, or nothing after showing the field's message.
    std::optional<double> validate();

    // While the payment is on its way the button gives way to a progress ring, so a second press
    // cannot record the same payment twice.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QString remainingText() const;
    QLineEdit *amountField() const { return m_amount; }
    FieldDecoration *amountDecoration() const { return m_amountField; }
    QPushButton *saveButton() const { return m_save; }

Q_SIGNALS:
    void amountSubmitted(double amount);

protected:
    bool event(QEvent *event) override;

private:
    void onSave();

    QLabel *m_remaining;
    QLineEdit *m_amount;
    FieldDecoration *m_amountField;
    QPushButton *m_save;
    ProgressRing *m_ring;
    bool m_busy = false;
};
