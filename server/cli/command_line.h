#pragma once

// The command line of tamsel-server: init, serve, seed-demo, create-shop, create-user,
// create-provider, each with --help. Returns the process exit code.

#include <QStringList>

namespace tamsel
{

int runCommandLine(const QStringList &arguments);

} // namespace tamsel
