/*
 * Draws four signs by hand with QPainter and passes every other name to tintedPixmap, so callers
 * ask for any sign by name alone. markPixmap renders at the logical size times the device pixel
 * ratio and tags the result with that ratio. markIcon bundles the 1x and 2x renderings into one
 * QIcon.
 */
#include "views/transaction/detail_glyphs.h"

#include "views/widgets/icons.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace
{

// The drawings below are laid out on a 24 × 24 grid, as the Material icons are.
void drawArrow(QPainter &painter, bool up)
{
    // A block arrow with its point at the top (at the bottom when pointing down) and a shaft 4
    // units wide, from x 10 to x 14.
    QPainterPath path;
    if (up) {
        path.moveTo(12, 4);
        path.lineTo(19, 11);
        path.lineTo(14, 11);
        path.lineTo(14, 20);
        path.lineTo(10, 20);
        path.lineTo(10, 11);
        path.lineTo(5, 11);
    } else {
        path.moveTo(12, 20);
        path.lineTo(19, 13);
        path.lineTo(14, 13);
        path.lineTo(14, 4);
        path.lineTo(10, 4);
        path.lineTo(10, 13);
        path.lineTo(5, 13);
    }
    path.closeSubpath();
    painter.fillPath(path, painter.brush());
}

void drawHourglass(QPainter &painter)
{
    // Top and bottom bars, then two triangles that meet at a waist at y 12, between x 11.2 and x
    // 12.8.
    painter.drawRect(QRectF(6, 2, 12, 2));
    painter.drawRect(QRectF(6, 20, 12, 2));
    QPainterPath glass;
    glass.moveTo(7, 4);
    glass.lineTo(17, 4);
    glass.lineTo(12.8, 12);
    glass.lineTo(17, 20);
    glass.lineTo(7, 20);
    glass.lineTo(11.2, 12);
    glass.closeSubpath();
    painter.fillPath(glass, painter.brush());
}

} // namespace

namespace DetailGlyphs
{

QPixmap markPixmap(const QString &name, const QColor &colour, int logicalSize, qreal dpr)
{
    const bool arrowUp = name == "arrow_up"_L1;
    // Any name other than the four drawn here goes to the icon resources unchanged.
    if (!arrowUp && name != "arrow_down"_L1 && name != "hourglass"_L1 && name != "person_add"_L1)
        return tintedPixmap(name, colour, logicalSize, dpr);

    // Rendered in device pixels; for example, 20 logical at dpr 2 gives a 40 × 40 pixmap.
    const int side = qRound(logicalSize * dpr);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (name == "person_add"_L1) {
        // The person of the icon set, a little smaller, with a plus at its left.
        const int person = qRound(side * 0.8);
        // For example, with side 40 the person is 32 px at (8, 4) and the plus is 20 px at (0,
        // 10). Both parts use dpr 1.0 because side is already in device pixels.
        painter.drawPixmap(
            side - person, (side - person) / 2, tintedPixmap(u"person"_s, colour, person, 1.0));
        painter.drawPixmap(0, side / 4, tintedPixmap(u"add"_s, colour, side / 2, 1.0));
    } else {
        // Scaling maps the 24-unit grid onto the pixmap, and without a pen only the filled shapes
        // show.
        painter.scale(side / 24.0, side / 24.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        if (name == "hourglass"_L1)
            drawHourglass(painter);
        else
            drawArrow(painter, arrowUp);
    }
    painter.end();
    // The ratio is set after painting, so the drawing happens in device pixels while the pixmap
    // reports its logical size.
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

QIcon markIcon(const QString &name, const QColor &colour, int logicalSize)
{
    QIcon icon;
    icon.addPixmap(markPixmap(name, colour, logicalSize, 1.0));
    icon.addPixmap(markPixmap(name, colour, logicalSize, 2.0));
    return icon;
}

} // namespace DetailGlyphs
