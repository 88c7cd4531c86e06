#pragma once

// The question dialogs of the sale screen (short stock, emptying the cart, leaving with a sale in
// progress): a title with an optional icon, a text, and a row of buttons that each finish the
// dialog with their own value. Awaited with Dialogs::ask<int>; Escape gives no value.

#include "core/dialogs.h"

#include <QColor>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;

class SaleChoiceDialog : public ValueDialog
{
    Q_OBJECT
public:
    // How a button looks: the plain text button, in bold, or in a colour of its own.
    enum class Look { plain, bold, orange, red, grey };

    SaleChoiceDialog(const QString &title, const QString &text, QWidget *parent);

    // An icon before the title ("warning"...), drawn in colour.
    void setTitleIcon(const QString &icon, const QColor &colour);

    // Adds a button at the end of the row; pressing it finishes the dialog with value.
    QPushButton *addChoice(const QString &text, int value, Look look = Look::plain);

    QString titleText() const;
    QString text() const;
    // The button showing text, or null.
    QPushButton *choice(const QString &text) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_text;
    QHBoxLayout *m_buttons;
};
