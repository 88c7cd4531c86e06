/*
 * Builds the small widgets that the detail body is made of: chip and action buttons styled from a
 * single colour, label/value rows, and the card frame that holds them. A SectionCard lays out a
 * heading row (the title plus an optional chip) above a content column. addRow and addDivider
 * append to that column, and rows() finds the InfoRow children again. The getters return the
 * values given at construction, so callers can check colours and weights without reading the
 * styles.
 */
#include "views/transaction/detail_cards.h"

#include "views/app_colors.h"
#include "views/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ChipButton::ChipButton(
    const QString &iconName, const QString &text, const QColor &accent, QWidget *parent)
    : QPushButton(text, parent)
    , m_iconName(iconName)
{
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setIcon(tintedIcon(iconName, accent, 16));
    setIconSize(QSize(16, 16));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // %1 is the accent as #rrggbb, used for the text and the focus border; %2 and %3 come from
    // AppColors::styleRgba with 28 for the normal background and 48 for hover.
    setStyleSheet(u"QPushButton { color: %1; background: %2; border: none; border-radius: 14px;"
                  " padding: 4px 12px; min-height: 20px; font-weight: 700; }"
                  " QPushButton:hover { background: %3; }"
                  " QPushButton:focus { border: 1px solid %1; }"_s.arg(
                      accent.name(), AppColors::styleRgba(accent, 28), AppColors::styleRgba(accent, 48)));
}

ActionButton::ActionButton(
    const QString &iconName, const QString &text, const QColor &fill, QWidget *parent)
    : QPushButton(text, parent)
    , m_fill(fill)
{
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setIcon(tintedIcon(iconName, Qt::white, 22));
    setIconSize(QSize(22, 22));
    setMinimumHeight(54);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Hover uses the fill 12% lighter and pressed uses it 15% darker. The focus border is amber
    // whatever the fill.
    setStyleSheet(u"QPushButton { color: white; background: %1; border: none; border-radius: 14px;"
                  " font-size: 16px; font-weight: 700; }"
                  " QPushButton:hover { background: %2; }"
                  " QPushButton:pressed { background: %3; }"
                  " QPushButton:focus { border: 2px solid %4; }"_s.arg(fill.name(),
                      fill.lighter(112).name(), fill.darker(115).name(), AppColors::amber.name()));
}

InfoRow::InfoRow(const QString &label, const QString &value, const QColor &valueColour, bool bold,
    QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label))
    , m_value(new QLabel(value))
    , m_colour(valueColour)
    , m_bold(bold)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    // Marks the label with the dynamic property tone=muted, which stylesheet selectors can match.
    m_label->setProperty("tone", u"muted"_s);
    // Plain text so labels and values from the data display literally.
    m_label->setTextFormat(Qt::PlainText);
    m_value->setTextFormat(Qt::PlainText);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Values can be selected with the mouse, for example to copy an amount.
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont labelFont = m_label->font();
    labelFont.setPixelSize(14);
    m_label->setFont(labelFont);
    QFont valueFont = m_value->font();
    // Bold rows use 16 px Bold; the others use 14 px DemiBold.
    valueFont.setPixelSize(bold ? 16 : 14);
    valueFont.setWeight(bold ? QFont::Bold : QFont::DemiBold);
    m_value->setFont(valueFont);
    QPalette tinted = m_value->palette();
    tinted.setColor(QPalette::WindowText, valueColour);
    m_value->setPalette(tinted);
    row->addWidget(m_label);
    row->addStretch();
    row->addWidget(m_value);
}

QString InfoRow::label() const
{
    return m_label->text();
}

QString InfoRow::value() const
{
    return m_value->text();
}

SectionCard::SectionCard(const QString &title, const QColor &titleColour, QWidget *parent)
    : QFrame(parent)
    , m_title(new QLabel(title))
    , m_titleColour(titleColour)
{
    // The object name scopes the stylesheet selector to this frame, so child QFrames such as the
    // dividers do not pick up its border and rounding.
    setObjectName(u"sectionCard"_s);
    setAccessibleName(title);
    setStyleSheet(u"QFrame#sectionCard { background: white; border: 1px solid #E5E7EB;"
                  " border-radius: 16px; }"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    outer->setSpacing(8);

    QFont titleFont = m_title->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette tinted = m_title->palette();
    tinted.setColor(QPalette::WindowText, titleColour);
    m_title->setPalette(tinted);

    m_heading = new QHBoxLayout;
    // Stretch 1 keeps the title at the left and pushes a chip added later to the right edge.
    m_heading->addWidget(m_title, 1);
    outer->addLayout(m_heading);
    m_content = new QVBoxLayout;
    m_content->setSpacing(2);
    outer->addLayout(m_content);
}

QString SectionCard::title() const
{
    return m_title->text();
}

void SectionCard::setChip(ChipButton *chip)
{
    // deleteLater defers deletion of the old chip to the event loop, so it stays valid if setChip
    // runs inside that chip's own click handler.
    if (m_chip)
        m_chip->deleteLater();
    m_chip = chip;
    // Passing null only removes the current chip.
    if (chip)
        m_heading->addWidget(chip);
}

InfoRow *SectionCard::addRow(
    const QString &label, const QString &value, const QColor &valueColour, bool bold)
{
    auto *row = new InfoRow(label, value, valueColour, bold);
    m_content->addWidget(row);
    return row;
}

void SectionCard::addDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #E5E7EB; border: none;"_s);
    // The divider goes into the content column after whatever rows were added so far.
    m_content->addWidget(line);
}

QList<InfoRow *> SectionCard::rows() const
{
    // Finds the rows by type among the card's descendants; addRow makes them descendants by adding
    // them to the content layout.
    return findChildren<InfoRow *>();
}
