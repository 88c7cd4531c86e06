/*
 * Builds the sign-out question as a title, a wrapped question and a right-aligned row with
 * "Annuler" and "Déconnexion". Each button ends the dialog through acceptWith, with false for
 * "Annuler" and true for "Déconnexion".
 */
#include "views/home/logout_dialog.h"

#include "views/app_colors.h"
#include "views/widgets/screen_title.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

LogoutDialog::LogoutDialog(QWidget *parent)
    : ValueDialog(parent)
{
    // The same titleText string serves as the window title, the accessible name and the visible
    // heading.
    setWindowTitle(titleText());
    setAccessibleName(titleText());
    setMinimumWidth(340);

    auto *title = new QLabel(titleText());
    setTitleFont(title);
    title->setStyleSheet(u"color: %1;"_s.arg(AppColors::textDark.name()));

    auto *question = new QLabel(questionText());
    question->setWordWrap(true);
    QFont questionFont = question->font();
    questionFont.setPixelSize(15);
    question->setFont(questionFont);

    m_cancel = new QPushButton(u"Annuler"_s);
    m_cancel->setProperty("variant", u"text"_s);
    m_cancel->setCursor(Qt::PointingHandCursor);
    connect(m_cancel, &QPushButton::clicked, this, [this] { acceptWith(false); });

    m_confirm = new QPushButton(u"Déconnexion"_s);
    m_confirm->setProperty("variant", u"danger"_s);
    m_confirm->setCursor(Qt::PointingHandCursor);
    connect(m_confirm, &QPushButton::clicked, this, [this] { acceptWith(true); });

    auto *buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right end of the row.
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addWidget(title);
    layout->addWidget(question);
    layout->addLayout(buttons);

    // Enter must not sign out by accident: the safe answer is the default one.
    m_cancel->setDefault(true);
    // Focus also starts on "Annuler", so Space on opening cancels as well.
    m_cancel->setFocus();
}

QString LogoutDialog::titleText()
{
    return u"Déconnexion"_s;
}

QString LogoutDialog::questionText()
{
    return u"Voulez-vous vraiment vous déconnecter ?"_s;
}
