/*
 * Draws a pixmap at its logical size times the current scale, centred in a fixed box sized for the
 * largest scale. setScale repaints only when the scale really changes.
 */
#include "views/widgets/scaled_logo.h"

#include <QPainter>

#include <cmath>

ScaledLogo::ScaledLogo(
    const QString &imagePath, QSize logicalSize, qreal largestScale, QWidget *parent)
    : QWidget(parent)
    , m_picture(imagePath)
    , m_logicalSize(logicalSize)
    , m_largestScale(largestScale)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The size is rounded up from sizeHint, so a 100x40 logo with a largest scale of 1.5 reserves
    // 150x60.
    setFixedSize(sizeHint());
}

void ScaledLogo::setScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    update();
}

QSize ScaledLogo::sizeHint() const
{
    return { int(std::ceil(m_logicalSize.width() * m_largestScale)),
        int(std::ceil(m_logicalSize.height() * m_largestScale)) };
}

void ScaledLogo::paintEvent(QPaintEvent *)
{
    // A picture that failed to load draws nothing and leaves the reserved space empty.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF drawn = QSizeF(m_logicalSize) * m_scale;
    QRectF target(QPointF(0, 0), drawn);
    // Centring the target rectangle makes the scaling happen about the middle of the box.
    target.moveCenter(QRectF(rect()).center());
    painter.drawPixmap(target, m_picture, QRectF(m_picture.rect()));
}
