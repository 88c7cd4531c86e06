#pragma once

// The sheet of the customer picker in which the user types a new customer: a name (required) and
// a telephone (may stay empty). "Enregistrer" finishes the sheet with a ClientChoice without id.
// The picker keeps the typed texts (textsEdited) so that they are still there when the sheet is
// opened again on the same screen.

#include "core/bottom_sheet.h"

class FieldDecoration;
class QLineEdit;

class AddClientSheet : public BottomSheet
{
    Q_OBJECT
public:
    AddClientSheet(const QString &name, const QString &phone, QWidget *parent = nullptr);

    QString nameText() const;
    QString phoneText() const;

protected:
    // A validation message shown or hidden changes the form's height: the panel follows it.
    bool event(QEvent *event) override;

Q_SIGNALS:
    void textsEdited(const QString &name, const QString &phone);

private:
    void onSave();

    QLineEdit *m_name;
    QLineEdit *m_phone;
    FieldDecoration *m_nameField;
};
