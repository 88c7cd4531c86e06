#pragma once

// The look of a form field in the edit sheets: a light grey box with rounded corners and no
// outline, the field's label written small inside it above the value, and a red validation
// message under the box when there is one. The label stays visible while the user types, so a
// prefilled form still says what each value is.

#include <QFrame>

class QLabel;

class FieldDecoration : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal cornerRadius = 10;

    // Takes editor (a QLineEdit, QPlainTextEdit, QComboBox...) into the decoration.
    FieldDecoration(const QString &label, QWidget *editor, QWidget *parent = nullptr);

    QString label() const;
    QWidget *editor() const { return m_editor; }

    // An empty text hides the message.
    void setErrorText(const QString &text);
    QString errorText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *m_box;
    QLabel *m_label;
    QWidget *m_editor;
    QLabel *m_error;
};
