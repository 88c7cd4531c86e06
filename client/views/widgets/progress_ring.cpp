/*
 * Draws a turning three-quarter arc. A looping QVariantAnimation moves an angle from 0 to 360
 * degrees each second, and each value change schedules a repaint. paintEvent turns the current
 * angle into the start of the arc. The animation runs only from showEvent to hideEvent.
 */
#include "views/widgets/progress_ring.h"

#include <QPainter>

using namespace Qt::StringLiterals;

// Rings of 16 pixels or less get a 2-pixel stroke and larger ones get 4, so the default 36 gets 4.
ProgressRing::ProgressRing(int diameter, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_strokeWidth(diameter <= 16 ? 2.0 : 4.0)
    , m_colour(0x16, 0xA3, 0x4A)
{
    setFixedSize(diameter, diameter);
    setAccessibleName(u"Chargement en cours"_s);
    m_rotation.setStartValue(0.0);
    m_rotation.setEndValue(360.0);
    m_rotation.setDuration(1000);
    // A loop count of -1 repeats the turn until stop is called.
    m_rotation.setLoopCount(-1);
    connect(&m_rotation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ProgressRing::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void ProgressRing::setStrokeWidth(qreal width)
{
    m_strokeWidth = width;
    update();
}

QSize ProgressRing::sizeHint() const
{
    return { m_diameter, m_diameter };
}

void ProgressRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_colour, m_strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Half the stroke is inset because the pen is centred on the path. A 36-pixel ring with a
    // 4-pixel stroke draws its arc in the box from 2 to 34, so it is never clipped.
    const qreal inset = m_strokeWidth / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // A three-quarter arc that turns; Qt measures angles in 1/16 of a degree, counter-clockwise.
    const int start = -qRound(m_rotation.currentValue().toReal() * 16.0);
    // The span of 270 * 16 is three quarters of a turn. The negated start moves that arc clockwise
    // as the animated angle grows.
    painter.drawArc(box, start, 270 * 16);
}

void ProgressRing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_rotation.start();
}

void ProgressRing::hideEvent(QHideEvent *event)
{
    m_rotation.stop();
    QWidget::hideEvent(event);
}
