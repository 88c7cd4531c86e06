#pragma once

#include <QSize>
#include <QString>

class QWidget;

// The one application window's title and size limits, in logical pixels.
namespace AppWindow
{
inline constexpr QSize minimumSize { 500, 800 };
inline constexpr QSize maximumSize { 670, 1020 };
QString title(); // "Tamsel Pro"

// Sets the title and the size limits of window; the window manager applies them when it can.
void applyTitleAndLimits(QWidget &window);
} // namespace AppWindow
