/*
 * Loads an SVG from the :/icons/ resources, draws it into a square transparent pixmap sized for a
 * device pixel ratio, then floods it with one colour. tintedIcon bundles a 1x and a 2x render, and
 * iconToolButton builds a bar button on that icon.
 */
#include "views/widgets/icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

using namespace Qt::StringLiterals;

QPixmap tintedPixmap(
    const QString &name, const QColor &colour, int logicalSize, qreal devicePixelRatio)
{
    // The side is in device pixels: 24 at a ratio of 2.0 gives 48×48, marked 2.0 below so it lays
    // out at 24 logical pixels.
    const int side = qRound(logicalSize * devicePixelRatio);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(u":/icons/"_s + name + u".svg"_s);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, side, side));
    // Keep the shape's coverage, replace its colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon tintedIcon(const QString &name, const QColor &colour, int logicalSize)
{
    QIcon icon;
    // Two densities let QIcon pick the sharper pixmap on high-DPI screens.
    icon.addPixmap(tintedPixmap(name, colour, logicalSize, 1.0));
    icon.addPixmap(tintedPixmap(name, colour, logicalSize, 2.0));
    return icon;
}

QToolButton *iconToolButton(const QString &name, const QColor &colour, const QString &accessibleName)
{
    // The button has no parent; the caller places it in a layout or gives it one.
    auto *button = new QToolButton;
    button->setIcon(tintedIcon(name, colour, 24));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
