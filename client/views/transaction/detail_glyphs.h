#pragma once

// The few signs of the detail screen that the icon set lacks (the sale and purchase arrows, the
// hourglass of a partly paid transaction, the person with a plus), drawn in one colour. The others
// come from the icon resources; markIcon() gives either kind by one name.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace DetailGlyphs
{

// "arrow_up", "arrow_down", "hourglass", "person_add" are drawn here; any other name is an icon
// of the resources ("check", "close", "edit", "print", "share", "person", "search", "add").
QPixmap markPixmap(const QString &name, const QColor &colour, int logicalSize, qreal dpr = 1.0);
QIcon markIcon(const QString &name, const QColor &colour, int logicalSize = 20);

} // namespace DetailGlyphs
