// Tamsel Pro, the shop's desktop client: one window, in French, talking to the shop's server.

#include "views/app_start.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AppStart::prepare(app);
    AppStart start;
    start.window().show();
    return QApplication::exec();
}
