#pragma once

#include <QStringList>

namespace tamsel
{

// `seed-demo`: creates the demonstration shop.
int runSeedDemo(const QStringList &arguments);

} // namespace tamsel
