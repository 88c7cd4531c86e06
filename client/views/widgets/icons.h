#pragma once

// Material icons of the application, drawn in one colour. The SVG files in the resources are black
// shapes on transparent ground; the screens want them blue, green, amber... so they are recoloured
// here rather than stored once per colour.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// `name` is the icon's file name without extension, e.g. "wifi" for ":/icons/wifi.svg".
QPixmap tintedPixmap(
    const QString &name, const QColor &colour, int logicalSize, qreal devicePixelRatio = 1.0);
QIcon tintedIcon(const QString &name, const QColor &colour, int logicalSize = 24);

class QToolButton;

// The icon button of a screen's bar: the tinted icon at 24 pixels, `accessibleName` as its
// accessible name and tooltip, the pointing-hand cursor.
QToolButton *iconToolButton(const QString &name, const QColor &colour, const QString &accessibleName);
