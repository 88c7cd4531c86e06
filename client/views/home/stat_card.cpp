/*
 * Paints the whole card itself: a translucent rounded background, then a 28-pixel tile in the
 * accent at 20% opacity holding the tinted icon. The value line comes next in bold white, then the
 * label line, smaller and dimmer. Both lines are elided to the card's inner width, and the tooltip
 * carries them unshortened.
 */
#include "views/home/stat_card.h"

#include "views/widgets/icons.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace
{

constexpr int padding = 10;
constexpr int iconSize = 20;
constexpr qreal radius = 14;

// The font is taken by value, so the widget's own font is never changed.
QFont sized(QFont font, int pixels, QFont::Weight weight)
{
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

} // namespace

StatCard::StatCard(const QString &label, const QString &value, const QString &iconName,
    const QColor &accent, const QColor &background, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
    , m_iconName(iconName)
    , m_accent(accent)
    , m_background(background)
{
    setAccessibleName(label);
    setAccessibleDescription(value);
    // The tooltip gives the full label and value, which the painted lines may cut short.
    setToolTip(label + u" : "_s + value);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize StatCard::sizeHint() const
{
    return { 110, cardHeight };
}

QSize StatCard::minimumSizeHint() const
{
    return { 60, cardHeight };
}

void StatCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(card, m_background);

    const qreal ratio = devicePixelRatioF();
    // The tile is 28 × 28 at (10, 10), and the 20-pixel glyph is inset by 4 on each side.
    const QRect iconTile(padding, padding, iconSize + 8, iconSize + 8);
    QColor tileColour = m_accent;
    tileColour.setAlphaF(0.2f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tileColour);
    painter.drawRoundedRect(iconTile, 8, 8);
    painter.drawPixmap(
        iconTile.topLeft() + QPoint(4, 4), tintedPixmap(m_iconName, m_accent, iconSize, ratio));

    // A card 110 wide leaves 90 pixels for each text line.
    const int textWidth = width() - 2 * padding;
    const QFont valueFont = sized(font(), 15, QFont::Bold);
    painter.setFont(valueFont);
    painter.setPen(Qt::white);
    const QFontMetrics valueMetrics(valueFont);
    // The tile's bottom pixel row is 37, so the value starts at 43. The label follows directly
    // under the value's line height.
    const int valueTop = iconTile.bottom() + 6;
    painter.drawText(QRect(padding, valueTop, textWidth, valueMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        valueMetrics.elidedText(m_value, Qt::ElideRight, textWidth));

    const QFont labelFont = sized(font(), 11, QFont::Normal);
    painter.setFont(labelFont);
    painter.setPen(QColor(255, 255, 255, 190));
    const QFontMetrics labelMetrics(labelFont);
    painter.drawText(
        QRect(padding, valueTop + valueMetrics.height(), textWidth, labelMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        labelMetrics.elidedText(m_label, Qt::ElideRight, textWidth));
}
