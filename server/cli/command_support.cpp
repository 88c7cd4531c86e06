/*
 * Helpers shared by the subcommands: the data-path options, default paths under the application's
 * writable data location, the common outcome of parsing, and terminal output. Standard output is
 * flushed after each line so that a reading script gets each line at once. Errors go to standard
 * error with the program's prefix.
 */
#include "cli/command_support.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tamsel
{

void addDataOptions(QCommandLineParser &parser)
{
    parser.addHelpOption();
    parser.addOption({ u"db"_s,
        u"Fichier de la base de données SQLite (par défaut : tamsel.sqlite dans le "
        "dossier de données de l'utilisateur)."_s,
        u"FICHIER"_s });
    parser.addOption({ u"storage"_s,
        u"Dossier des images envoyées (par défaut : storage dans le dossier de "
        "données de l'utilisateur)."_s,
        u"DOSSIER"_s });
}

DataPaths dataPaths(const QCommandLineParser &parser)
{
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    DataPaths paths;
    // An explicit --db is used as given; its folder is created below, so a path to a file that
    // does not exist yet works.
    paths.database = parser.isSet(u"db"_s) ? parser.value(u"db"_s) : dataDir + u"/tamsel.sqlite"_s;
    paths.storage
        = parser.isSet(u"storage"_s) ? parser.value(u"storage"_s) : dataDir + u"/storage"_s;
    const QString databaseDir = QFileInfo(paths.database).absolutePath();
    // mkpath also succeeds when the folder already exists, so repeated runs do not fail here.
    if (!QDir().mkpath(databaseDir))
        throw std::runtime_error("impossible de créer le dossier " + databaseDir.toStdString());
    if (!QDir().mkpath(paths.storage))
        throw std::runtime_error("impossible de créer le dossier " + paths.storage.toStdString());
    return paths;
}

int parseSubcommand(QCommandLineParser &parser, const QStringList &arguments)
{
    if (!parser.parse(arguments)) {
        printError(parser.errorText() + u"\nVoir « --help »."_s);
        return 2;
    }
    if (parser.isSet(u"help"_s)) {
        printOut(parser.helpText());
        return 0;
    }
    // Subcommands take options only, so any leftover word is an error with exit 2.
    if (!parser.positionalArguments().isEmpty()) {
        printError(u"Argument inattendu : "_s + parser.positionalArguments().join(u' ')
            + u"\nVoir « --help »."_s);
        return 2;
    }
    return -1;
}

void printOut(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

void printError(const QString &text)
{
    std::fprintf(stderr, "tamsel-server : %s\n", text.toUtf8().constData());
}

} // namespace tamsel
