#pragma once

// The administration subcommands: init, create-shop, create-user, create-provider.
// Each takes the arguments after the program name (the subcommand first) and returns the exit code.

#include <QStringList>

namespace tamsel
{

int runInit(const QStringList &arguments);
int runCreateShop(const QStringList &arguments);
int runCreateUser(const QStringList &arguments);
int runCreateProvider(const QStringList &arguments);

} // namespace tamsel
