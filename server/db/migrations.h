#pragma once

// The database schema and its upgrades. Each step runs once, in order, inside one write
// transaction; SQLite's user_version records how many steps the file has had.

#include <QSqlDatabase>

namespace tamsel
{

// Applies the missing steps; returns the schema version reached.
int migrate(QSqlDatabase db);
int schemaVersion(QSqlDatabase db);
int latestSchemaVersion();

} // namespace tamsel
