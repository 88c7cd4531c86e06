// tamsel-server: the shop's REST server and its administration commands.

#include "cli/command_line.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tamsel-server"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tamsel"));
    return tamsel::runCommandLine(QCoreApplication::arguments());
}
