/*
 * Paints a rounded box filled with a moving band. A looping, eased animation moves a sweep value
 * from sweepStart to sweepEnd, and each change repaints. gradientAt turns that value into a light,
 * darker, light gradient across the box. The animation runs only while the widget is shown.
 */
#include "views/widgets/shimmer.h"

#include "core/timing.h"
#include "views/widgets/ease_in_out.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{
const QColor lightGrey { 0xEE, 0xEE, 0xEE };
const QColor darkerGrey { 0xDD, 0xDD, 0xDD };

// Box coordinate (-1 left edge, 1 right edge) to a pixel column of box.
qreal toPixels(qreal unit, const QRectF &box)
{
    // Maps -1 to the left edge, 0 to the centre and 1 to the right edge. On a box from x 0 to 200,
    // 0.5 gives 150.
    return box.left() + (unit + 1.0) / 2.0 * box.width();
}
} // namespace

Shimmer::Shimmer(qreal radius, const Timing &timing, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
{
    setAccessibleName(u"Chargement en cours"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_sweep.setStartValue(sweepStart);
    m_sweep.setEndValue(sweepEnd);
    // A zero-length looping animation would spin the event loop; a frame is the shortest sweep.
    m_sweep.setDuration(std::max<int>(16, int(timing.scaled(Timing::shimmerSweep).count())));
    m_sweep.setEasingCurve(easeInOutCurve());
    m_sweep.setLoopCount(-1);
    connect(&m_sweep, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QLinearGradient Shimmer::gradientAt(qreal v, const QRectF &box)
{
    const qreal y = box.center().y();
    // The band spans half the box width, from v - 1 to v. At v = 1.5 on a box from 0 to 200 it
    // runs from 150 to 250, so the darker middle sits on the right edge. At -1.5 the middle sits
    // on the left edge.
    QLinearGradient gradient(QPointF(toPixels(v - 1.0, box), y), QPointF(toPixels(v, box), y));
    gradient.setColorAt(0.0, lightGrey);
    gradient.setColorAt(0.5, darkerGrey);
    gradient.setColorAt(1.0, lightGrey);
    gradient.setSpread(QGradient::PadSpread);
    return gradient;
}

qreal Shimmer::sweepPosition() const
{
    const QVariant value = m_sweep.currentValue();
    // Before the animation first runs its value is invalid. The start position is used instead, so
    // the first paint still shows the band at the left edge.
    return value.isValid() ? value.toReal() : sweepStart;
}

void Shimmer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF box(rect());
    painter.setBrush(gradientAt(sweepPosition(), box));
    painter.drawRoundedRect(box, m_radius, m_radius);
}

void Shimmer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_sweep.start();
}

void Shimmer::hideEvent(QHideEvent *event)
{
    m_sweep.stop();
    QWidget::hideEvent(event);
}
