/*
 * Draws a 320-pixel square picture in memory and returns it PNG-encoded. It lays a diagonal
 * gradient from a lightened category colour to the colour itself, then a translucent white rounded
 * panel, then one of five outline shapes in an accent colour. Both the shape and the accent hue
 * depend on variant, so products of one category differ.
 */
#include "cli/demo_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tamsel
{

namespace
{

constexpr int kSize = 320;

void drawShape(QPainter &painter, int shape, const QColor &fill)
{
    painter.setBrush(fill);
    painter.setPen(QPen(fill.darker(160), 6));
    // A negative shape would give a negative remainder and fall through to the tag.
    switch (shape % 5) {
    case 0: // a sack
        painter.drawRoundedRect(QRectF(90, 90, 140, 170), 40, 40);
        painter.drawRect(QRectF(130, 70, 60, 24));
        break;
    case 1: { // a bottle
        QPainterPath path;
        path.addRoundedRect(QRectF(115, 130, 90, 140), 22, 22);
        path.addRect(QRectF(140, 70, 40, 64));
        painter.drawPath(path.simplified());
        break;
    }
    case 2: // a box
        painter.drawRect(QRectF(85, 105, 150, 130));
        painter.drawLine(QPointF(85, 150), QPointF(235, 150));
        break;
    case 3: // a round tin
        painter.drawEllipse(QRectF(80, 80, 160, 160));
        painter.drawEllipse(QRectF(125, 125, 70, 70));
        break;
    default: { // a tag
        QPainterPath path;
        path.moveTo(80, 160);
        path.lineTo(150, 90);
        path.lineTo(240, 90);
        path.lineTo(240, 230);
        path.lineTo(150, 230);
        path.closeSubpath();
        painter.drawPath(path);
        painter.drawEllipse(QRectF(195, 145, 24, 24));
        break;
    }
    }
}

} // namespace

std::string drawProductPicture(const QColor &categoryColour, int shape, int variant)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, kSize, kSize);
    background.setColorAt(0, categoryColour.lighter(170));
    background.setColorAt(1, categoryColour);
    painter.fillRect(image.rect(), background);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(QRectF(40, 40, kSize - 80, kSize - 80), 36, 36);

    // The accent hue is turned 47 degrees per variant and wrapped below 360: hue 200 with variant
    // 3 gives 341.
    const QColor accent = QColor::fromHsv((categoryColour.hsvHue() + variant * 47) % 360, 170, 215);
    drawShape(painter, shape + variant, accent);
    // Painting must end before saving, so the PNG holds the finished drawing.
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The length is passed explicitly because PNG data contains zero bytes.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace tamsel
