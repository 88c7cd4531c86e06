/*
 * Paints a rounded button in its colour inside bodyRect, leaving the badge strip outside it
 * unpainted. The icon sits white in a translucent disc at the left, and the bold label follows,
 * elided to the room left. The fill is darker while pressed and lighter under the mouse, with a
 * dark outline when focused. Return and Enter click the button. Other keys go to QAbstractButton.
 */
#include "views/home/big_action_button.h"

#include "views/widgets/icons.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace
{

constexpr int glyphSize = 26;
constexpr int discSize = 42;
constexpr qreal radius = 16;

} // namespace

BigActionButton::BigActionButton(
    const QString &label, const QString &iconName, const QColor &colour, QWidget *parent)
    : QAbstractButton(parent)
    , m_iconName(iconName)
    , m_colour(colour)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QRect BigActionButton::bodyRect() const
{
    // A 200 × 78 widget gives a body at (0, 10) of 190 × 68: the top and right strips stay free
    // for a badge.
    return rect().adjusted(0, badgeRoom, -badgeRoom, 0);
}

QSize BigActionButton::sizeHint() const
{
    // Height is 68 + 10 = 78, badge strip included, so buttons with and without a badge match.
    return { 200, bodyHeight + badgeRoom };
}

QSize BigActionButton::minimumSizeHint() const
{
    return { 120, bodyHeight + badgeRoom };
}

void BigActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect body = bodyRect();

    QColor fill = m_colour;
    // Pressed is checked first, so a held button under the mouse shows the darker fill.
    if (isDown())
        fill = fill.darker(115);
    else if (underMouse())
        fill = fill.lighter(108);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(body), radius, radius);
    painter.fillPath(shape, fill);
    // The focus outline follows the same rounded path as the fill.
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0x0F, 0x17, 0x2A), 2.0));
        painter.drawPath(shape);
    }

    // The disc is 14 pixels in from the body's left, centred vertically and nudged down by one
    // pixel.
    const QRect disc(body.left() + 14, body.center().y() - discSize / 2 + 1, discSize, discSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 56));
    painter.drawEllipse(disc);
    // (42 − 26) / 2 = 8 pixels on each side centres the glyph in the disc.
    const int inset = (discSize - glyphSize) / 2;
    painter.drawPixmap(disc.topLeft() + QPoint(inset, inset),
        tintedPixmap(m_iconName, Qt::white, glyphSize, devicePixelRatioF()));

    QFont labelFont = font();
    labelFont.setPixelSize(16);
    labelFont.setWeight(QFont::Bold);
    painter.setFont(labelFont);
    painter.setPen(Qt::white);
    // The text starts 12 pixels right of the disc and stops 8 pixels short of the body's right
    // edge.
    const QRect textArea(
        disc.right() + 12, body.top(), body.right() - disc.right() - 20, body.height());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(labelFont).elidedText(text(), Qt::ElideRight, textArea.width()));
}

void BigActionButton::keyPressEvent(QKeyEvent *event)
{
    // Only Return and Enter are taken here. Space and every other key keep QAbstractButton's
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
