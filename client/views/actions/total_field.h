#pragma once

// A labelled amount field of the sale's totals: the label in bold above a light grey rounded
// field, 150 × 35, meant for numbers. A field that cannot be edited is shown greyed. edited()
// carries each change the user makes (not the texts the screen writes).

#include <QWidget>

class QLabel;
class QLineEdit;

class TotalField : public QWidget
{
    Q_OBJECT
public:
    static constexpr int fieldWidth = 150;
    static constexpr int fieldHeight = 35;

    TotalField(const QString &label, bool editable, QWidget *parent = nullptr);

    QString label() const;
    QString text() const;
    // Writes the text as the screen decides; the cursor is not kept.
    void setText(const QString &text);
    bool isEditable() const { return m_editable; }
    QLineEdit *lineEdit() const { return m_edit; }

Q_SIGNALS:
    void edited(const QString &text);

private:
    QLabel *m_label;
    QLineEdit *m_edit;
    bool m_editable;
};
