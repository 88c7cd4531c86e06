/*
 * Builds a labelled money field, a label over a fixed-size line edit, that is either editable or
 * read-only, and relays the user's edits as edited.
 */
#include "views/actions/total_field.h"

#include "views/app_colors.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TotalField::TotalField(const QString &label, bool editable, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label))
    , m_edit(new QLineEdit)
    , m_editable(editable)
{
    QFont bold = m_label->font();
    bold.setPixelSize(14);
    bold.setBold(true);
    m_label->setFont(bold);
    m_label->setBuddy(m_edit);

    m_edit->setFixedSize(fieldWidth, fieldHeight);
    m_edit->setAccessibleName(label);
    m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_edit->setReadOnly(!editable);
    // A read-only field is also left out of focus and tab order, and below it gets a grey fill and
    // grey text.
    if (!editable)
        m_edit->setFocusPolicy(Qt::NoFocus);
    m_edit->setStyleSheet(u"QLineEdit { background: %1; color: %2; border: none; "
                          "border-radius: 10px; padding: 0px 10px; } "
                          "QLineEdit:focus { border: 2px solid %3; }"_s.arg(
                              editable ? AppColors::fieldFill.name() : u"#F3F4F6"_s,
                              editable ? AppColors::textDark.name() : AppColors::textGrey.name(),
                              AppColors::brandGreen.name()));
    // Only user edits are relayed. setText does not emit textEdited, so writing a cart amount here
    // never loops back into the cart.
    connect(m_edit, &QLineEdit::textEdited, this, &TotalField::edited);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
}

QString TotalField::label() const
{
    return m_label->text();
}

QString TotalField::text() const
{
    return m_edit->text();
}

void TotalField::setText(const QString &text)
{
    m_edit->setText(text);
}
