#pragma once

#include <QStringList>

namespace tamsel
{

// `serve`: answers the REST API until interrupted (Ctrl+C or SIGTERM).
int runServe(const QStringList &arguments);

} // namespace tamsel
