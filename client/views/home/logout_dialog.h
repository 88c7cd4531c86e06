#pragma once

// The question asked before signing out from the home screen. It finishes with true for
// "Déconnexion", false for "Annuler", and with nothing when it is closed another way (Escape, the
// window's close button). Await it with Dialogs::ask<bool>.

#include "core/dialogs.h"

class QPushButton;

class LogoutDialog : public ValueDialog
{
    Q_OBJECT
public:
    explicit LogoutDialog(QWidget *parent = nullptr);

    static QString titleText();
    static QString questionText();

    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *confirmButton() const { return m_confirm; }

private:
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
};
