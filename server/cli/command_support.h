#pragma once

// What the subcommands share: the --db and --storage options with their defaults in the user's
// data directory, and printing to the terminal.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace tamsel
{

struct DataPaths {
    QString database;
    QString storage;
};

// Adds --db and --storage (and --help) to a subcommand's parser.
void addDataOptions(QCommandLineParser &parser);
// The paths given, or the defaults; creates their folders. Throws std::runtime_error when a
// folder cannot be created.
DataPaths dataPaths(const QCommandLineParser &parser);

// Parses the subcommand's arguments. Returns -1 to go on, or the exit code to end with (after
// printing the help or the error).
int parseSubcommand(QCommandLineParser &parser, const QStringList &arguments);

void printOut(const QString &text);
void printError(const QString &text);

} // namespace tamsel
