#pragma once

// The sheet in which the user sets or changes a transaction's customer: the title "Modifier le
// client", a read-only field "Sélectionner un client" showing the customer chosen so far (a tap
// on it asks the screen to open the customer picker) and the button "Enregistrer". The choice
// itself is held by the screen, which outlives the sheet.

#include "core/bottom_sheet.h"

class QLineEdit;
class QPushButton;

class CustomerBottomSheet : public BottomSheet
{
    Q_OBJECT
public:
    explicit CustomerBottomSheet(const QString &customerText, QWidget *parent = nullptr);

    void setCustomerText(const QString &text);
    QString customerText() const;

    // Takes the sheet and its backdrop out of sight while a screen is shown over them (the
    // customer picker), and brings them back afterwards.
    void setCovered(bool covered);

    QLineEdit *customerField() const { return m_field; }
    QPushButton *saveButton() const { return m_save; }

Q_SIGNALS:
    void pickRequested();
    void saveRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_field;
    QPushButton *m_save;
};
