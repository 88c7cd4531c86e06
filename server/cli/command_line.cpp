/*
 * Dispatches the second argument to one of six subcommand functions through a name table. Help
 * words print the usage and return 0. A missing or unknown command prints the usage to the error
 * stream and returns 2. Otherwise the subcommand's own exit code is returned.
 */
#include "cli/command_line.h"

#include "cli/admin_commands.h"
#include "cli/command_support.h"
#include "cli/seed_demo.h"
#include "cli/serve_command.h"

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

const QString kUsage = uR"(Usage : tamsel-server <commande> [options]

Serveur de référence de Tamsel Pro : l'API REST de la boutique, sur SQLite.

Commandes :
  init             crée ou met à niveau la base de données
  serve            sert l'API (127.0.0.1:8080 par défaut)
  seed-demo        crée la boutique de démonstration (gérant « gerant », caissier « caissier »)
  create-shop      crée une boutique et affiche son identifiant
  create-user      crée un compte Gestionnaire ou Caissier dans une boutique
  create-provider  crée un compte mobile money d'une boutique

Chaque commande accepte --db FICHIER et --storage DOSSIER (par défaut dans le dossier de
données de l'utilisateur) et --help.)"_s;

} // namespace

int runCommandLine(const QStringList &arguments)
{
    // Lookup is by exact, case-sensitive name.
    const std::map<QString, std::function<int(const QStringList &)>> commands = {
        { u"init"_s, runInit },
        { u"serve"_s, runServe },
        { u"seed-demo"_s, runSeedDemo },
        { u"create-shop"_s, runCreateShop },
        { u"create-user"_s, runCreateUser },
        { u"create-provider"_s, runCreateProvider },
    };
    // The first argument is the program name, so fewer than two means no subcommand was given.
    if (arguments.size() < 2) {
        printError(u"aucune commande donnée.\n"_s + kUsage);
        return 2;
    }
    const QString command = arguments.at(1);
    if (command == u"--help"_s || command == u"-h"_s || command == u"help"_s) {
        printOut(kUsage);
        return 0;
    }
    const auto it = commands.find(command);
    if (it == commands.end()) {
        printError(u"commande inconnue « %1 ».\n"_s.arg(command) + kUsage);
        return 2;
    }
    // The subcommand's parser sees the subcommand where a program name would be.
    return it->second(arguments.mid(1));
}

} // namespace tamsel
