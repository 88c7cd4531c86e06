/*
 * Builds a bottom sheet sized to its content, with a title, a read-only customer field and a save
 * button, and turns taps and certain keys on the field into pickRequested. The field cannot be
 * typed into, so its text changes only through setCustomerText, and customerText reads it back.
 * The save button only emits saveRequested. setCovered hides and restores the backdrop the open
 * sheet sits on while another screen is shown over it.
 */
#include "views/transaction/customer_bottom_sheet.h"

#include "views/app_colors.h"
#include "views/constants.h"
#include "views/widgets/field_decoration.h"
#include "views/widgets/icons.h"
#include "views/widgets/screen_title.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CustomerBottomSheet::CustomerBottomSheet(const QString &customerText, QWidget *parent)
    : BottomSheet(Sizing::FitContent, parent)
    , m_field(new QLineEdit(customerText))
{
    setAccessibleName(u"Modifier le client"_s);
    QVBoxLayout *form = contentLayout();
    form->setSpacing(12);

    auto *title = new QLabel(u"Modifier le client"_s);
    setTitleFont(title);
    form->addWidget(title);

    // The field is read-only so it only shows the chosen customer; clicks and keys on it are
    // caught by the event filter installed below and become pick requests instead of edits.
    m_field->setReadOnly(true);
    m_field->setCursor(Qt::PointingHandCursor);
    m_field->addAction(
        tintedIcon(u"person"_s, AppColors::textGrey, 20), QLineEdit::LeadingPosition);
    QAction *search = m_field->addAction(
        tintedIcon(u"search"_s, AppColors::textGrey, 20), QLineEdit::TrailingPosition);
    // The trailing search icon is a second way to ask for the picker; its trigger is forwarded as
    // pickRequested without going through the event filter.
    connect(search, &QAction::triggered, this, &CustomerBottomSheet::pickRequested);
    // Filters the field's own events so that eventFilter can turn a left-button release or
    // Return/Enter/Space into a pick request.
    m_field->installEventFilter(this);
    form->addWidget(inputDecorationMethod(u"Sélectionner un client"_s, m_field));

    m_save = new QPushButton(u"Enregistrer"_s);
    m_save->setProperty("variant", u"primary"_s);
    m_save->setMinimumHeight(50);
    form->addWidget(m_save);
    connect(m_save, &QPushButton::clicked, this, &CustomerBottomSheet::saveRequested);
    // Focusing the sheet focuses the field, so the setFocus in setCovered lands on it and Enter
    // opens the picker at once.
    setFocusProxy(m_field);
}

void CustomerBottomSheet::setCustomerText(const QString &text)
{
    m_field->setText(text);
}

QString CustomerBottomSheet::customerText() const
{
    return m_field->text();
}

void CustomerBottomSheet::setCovered(bool covered)
{
    // While open, the sheet lives on its backdrop, which covers the whole window.
    QWidget *backdrop = isOpen() ? parentWidget() : nullptr;
    // A closed sheet has no backdrop to hide or show, so the call does nothing.
    if (!backdrop)
        return;
    backdrop->setVisible(!covered);
    if (!covered) {
        // Raised again so the backdrop sits above any widget shown while it was hidden, then focus
        // goes back to the sheet and through its proxy to the field.
        backdrop->raise();
        setFocus(Qt::PopupFocusReason);
    }
}

bool CustomerBottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            Q_EMIT pickRequested();
            // Returning true consumes the release so the line edit does not also handle it.
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Return, Enter and Space act like a tap; any other key goes on to the base filter.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                Q_EMIT pickRequested();
                return true;
            }
        }
    }
    return BottomSheet::eventFilter(watched, event);
}
