/*
 * Builds a question dialog from a title row, a wrapped text and a row of buttons that addChoice
 * adds later. Each button closes the dialog through acceptWith with its own integer. lookSheet
 * turns a Look into a style sheet. On each resize the dialog grows taller if the wrapped text
 * needs it. titleText, text and choice read back what was built.
 */
#include "views/actions/sale_choice_dialog.h"

#include "views/app_colors.h"
#include "views/widgets/icons.h"
#include "views/widgets/screen_title.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

QString lookSheet(SaleChoiceDialog::Look look)
{
    // Every look starts green at weight 600; each case changes only the colour or only the weight.
    QColor colour = AppColors::brandGreen;
    QString weight = u"600"_s;
    switch (look) {
    case SaleChoiceDialog::Look::plain:
        break;
    case SaleChoiceDialog::Look::bold:
        weight = u"800"_s;
        break;
    case SaleChoiceDialog::Look::orange:
        colour = AppColors::amber;
        break;
    case SaleChoiceDialog::Look::red:
        colour = AppColors::red;
        break;
    case SaleChoiceDialog::Look::grey:
        colour = AppColors::textGrey;
        break;
    }
    // %1 serves both the text colour and the focus border, so a focused button is framed in its
    // own colour.
    return u"QPushButton { background: transparent; border: none; padding: 8px 12px; color: %1; "
           "font-weight: %2; } QPushButton:hover { background: #F3F4F6; } "
           "QPushButton:focus { border: 1px solid %1; }"_s.arg(colour.name(), weight);
}

} // namespace

SaleChoiceDialog::SaleChoiceDialog(const QString &title, const QString &text, QWidget *parent)
    : ValueDialog(parent)
    , m_icon(new QLabel)
    , m_title(new QLabel(title))
    , m_text(new QLabel(text))
    , m_buttons(new QHBoxLayout)
{
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    setMinimumWidth(340);

    setTitleFont(m_title);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    // Hidden until setTitleIcon is called, so the title starts at the left edge.
    m_icon->hide();

    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    QFont textFont = m_text->font();
    textFont.setPixelSize(15);
    m_text->setFont(textFont);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title, 1);

    m_buttons->setSpacing(4);
    // The stretch comes first, so every button added later sits at the right end of the row.
    m_buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 16, 12);
    layout->setSpacing(16);
    layout->addLayout(titleRow);
    layout->addWidget(m_text);
    layout->addLayout(m_buttons);
}

void SaleChoiceDialog::setTitleIcon(const QString &icon, const QColor &colour)
{
    // The pixmap is made at the dialog's device pixel ratio so it stays sharp on high-density
    // screens.
    m_icon->setPixmap(tintedPixmap(icon, colour, 26, devicePixelRatioF()));
    m_icon->show();
}

QPushButton *SaleChoiceDialog::addChoice(const QString &text, int value, Look look)
{
    auto *button = new QPushButton(text);
    // With autoDefault off, a button does not become the dialog's default when it gets focus.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(lookSheet(look));
    // value is captured by copy, so each button keeps the value it was added with.
    connect(button, &QPushButton::clicked, this, [this, value] { acceptWith(value); });
    m_buttons->addWidget(button);
    return button;
}

void SaleChoiceDialog::resizeEvent(QResizeEvent *event)
{
    ValueDialog::resizeEvent(event);
    // The wrapped text needs more lines on a narrower dialog. A window is also narrowed to two
    // thirds of the screen after its height was worked out for the width it wanted.
    const int needed = heightForWidth(width());
    // The dialog only grows here, never shrinks, so a wider dialog keeps its height.
    if (needed > height())
        resize(width(), needed);
}

QString SaleChoiceDialog::titleText() const
{
    return m_title->text();
}

QString SaleChoiceDialog::text() const
{
    return m_text->text();
}

QPushButton *SaleChoiceDialog::choice(const QString &text) const
{
    // Matches every push button under the dialog by its exact text; if two choices share a text,
    // only one of them is found.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
