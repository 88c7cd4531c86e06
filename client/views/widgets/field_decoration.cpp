/*
 * Wraps a given editor in a rounded grey frame, with a small caption above the value and an error
 * label below the frame. The editor is moved into the frame, so the caption and the value share
 * one box. The decoration filters its own frame so that a click in it focuses the editor, and it
 * passes focus to the editor. The error text is also set as the editor's accessible description,
 * so screen readers hear it.
 */
#include "views/widgets/field_decoration.h"

#include "views/app_colors.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FieldDecoration::FieldDecoration(const QString &label, QWidget *editor, QWidget *parent)
    : QWidget(parent)
    , m_box(new QFrame(this))
    , m_label(new QLabel(label, m_box))
    , m_editor(editor)
    , m_error(new QLabel(this))
{
    m_box->setObjectName(u"fieldBox"_s);
    m_label->setObjectName(u"fieldLabel"_s);
    m_error->setObjectName(u"fieldError"_s);
    m_box->setStyleSheet(u"#fieldBox { background: %1; border: none; border-radius: %2px; }"_s.arg(
        AppColors::fieldFill.name(), QString::number(cornerRadius)));
    m_box->setCursor(Qt::IBeamCursor);
    // The filter lets eventFilter see presses on the frame's padding and caption; without it, only
    // a click on the editor itself would focus it.
    m_box->installEventFilter(this);

    QFont captionFont = m_label->font();
    captionFont.setPixelSize(12);
    m_label->setFont(captionFont);
    m_label->setStyleSheet(
        u"color: %1; background: transparent;"_s.arg(AppColors::textGrey.name()));
    // The editor carries the name; the caption would only say it twice.
    m_label->setAccessibleName(QString());
    // A mnemonic in the caption's text moves focus to the editor.
    m_label->setBuddy(editor);

    // The editor becomes a child of the frame, so it is deleted with the decoration.
    editor->setParent(m_box);
    editor->setStyleSheet(u"border: none; background: transparent; padding: 0px;"_s);
    // An accessible name that the caller already set is kept.
    if (editor->accessibleName().isEmpty())
        editor->setAccessibleName(label);

    auto *boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(12, 8, 12, 8);
    boxLayout->setSpacing(2);
    boxLayout->addWidget(m_label);
    boxLayout->addWidget(editor);

    QFont errorFont = m_error->font();
    errorFont.setPixelSize(12);
    m_error->setFont(errorFont);
    m_error->setStyleSheet(u"color: %1;"_s.arg(AppColors::red.name()));
    m_error->setWordWrap(true);
    m_error->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_box);
    layout->addWidget(m_error);

    // Focus given to the decoration, by Tab or setFocus, lands in the editor.
    setFocusProxy(editor);
}

QString FieldDecoration::label() const
{
    return m_label->text();
}

void FieldDecoration::setErrorText(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
    // An empty text clears the accessible description as well.
    m_editor->setAccessibleDescription(text);
}

QString FieldDecoration::errorText() const
{
    return m_error->text();
}

bool FieldDecoration::eventFilter(QObject *watched, QEvent *event)
{
    // A click anywhere in the grey box puts the cursor in the field, as on a phone form.
    if (watched == m_box && event->type() == QEvent::MouseButtonPress)
        m_editor->setFocus(Qt::MouseFocusReason);
    // The press is not consumed, so the frame still handles it as usual.
    return QWidget::eventFilter(watched, event);
}
