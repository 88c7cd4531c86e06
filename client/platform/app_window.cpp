/*
 * Gives a widget the application's fixed title and its minimum and maximum window sizes.
 */
#include "platform/app_window.h"

#include <QWidget>

QString AppWindow::title()
{
    return QStringLiteral("Tamsel Pro");
}

void AppWindow::applyTitleAndLimits(QWidget &window)
{
    window.setWindowTitle(title());
    window.setMinimumSize(minimumSize);
    window.setMaximumSize(maximumSize);
}
