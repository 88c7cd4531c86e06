/*
 * Administration subcommands, each building its own QCommandLineParser. Each one checks its
 * required options first and returns 2 on a usage error before any folder or database is touched.
 * The database work runs inside guarded, which prints any std::exception and turns it into exit
 * code 1. Every command opens the database through openUpToDate, which refuses a schema newer than
 * this program and otherwise migrates it. The create commands do their insert in one
 * WriteTransaction and commit it before printing the new id.
 */
#include "cli/admin_commands.h"

#include "cli/command_support.h"
#include "db/account_store.h"
#include "db/database.h"
#include "db/migrations.h"
#include "db/mobile_money_store.h"
#include "db/write_transaction.h"
#include "domain/money.h"
#include "domain/password_hash.h"
#include "domain/timestamps.h"

#include <QDateTime>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// Treats an absent option and one holding only whitespace alike as missing, and returns the value
// trimmed.
std::optional<std::string> optionValue(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name) || parser.value(name).trimmed().isEmpty())
        return std::nullopt;
    return parser.value(name).trimmed().toStdString();
}

// Opens the database of the given paths, brought up to date.
QSqlDatabase openUpToDate(Database &database)
{
    QSqlDatabase db = database.connection();
    // The version check comes first, so migrate never runs on a schema newer than
    // latestSchemaVersion.
    if (schemaVersion(db) > latestSchemaVersion())
        throw std::runtime_error(
            "cette base de données a été créée par une version plus récente de tamsel-server");
    migrate(db);
    return db;
}

// Runs fn and returns its exit code. A std::exception thrown by it is printed through printError
// and gives 1; other exception types are not caught here.
template <typename Fn> int guarded(Fn &&fn)
{
    try {
        return fn();
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
}

} // namespace

int runInit(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Crée la base de données, ou la met à niveau, et le dossier des images."_s);
    addDataOptions(parser);
    // A result of -1 means go on; anything else is the exit code, 0 after help and 2 after a bad
    // argument.
    if (const int code = parseSubcommand(parser, arguments); code >= 0)
        return code;
    return guarded([&] {
        const DataPaths paths = dataPaths(parser);
        Database database(paths.database);
        QSqlDatabase db = database.connection();
        // The version is read before migrating, so the message can tell an already current
        // database from one just created or upgraded.
        const int before = schemaVersion(db);
        openUpToDate(database);
        printOut(before == latestSchemaVersion()
                ? u"Base de données déjà à jour : %1"_s.arg(paths.database)
                : u"Base de données prête : %1 (schéma %2)"_s.arg(paths.database)
                      .arg(latestSchemaVersion()));
        return 0;
    });
}

int runCreateShop(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Crée une boutique et affiche son identifiant seul sur la dernière ligne."_s);
    addDataOptions(parser);
    parser.addOption({ u"name"_s, u"Nom de la boutique (obligatoire)."_s, u"NOM"_s });
    parser.addOption({ u"description"_s, u"Description de la boutique."_s, u"TEXTE"_s });
    parser.addOption({ u"telephone"_s, u"Numéro de téléphone."_s, u"NUMERO"_s });
    parser.addOption({ u"address"_s, u"Adresse."_s, u"ADRESSE"_s });
    parser.addOption({ u"category"_s, u"Secteur d'activité (ex. Alimentation)."_s, u"NOM"_s });
    if (const int code = parseSubcommand(parser, arguments); code >= 0)
        return code;
    // Checked before dataPaths runs, so a missing name exits with 2 without creating any folder.
    const std::optional<std::string> name = optionValue(parser, u"name"_s);
    if (!name) {
        printError(u"--name est obligatoire."_s);
        return 2;
    }
    return guarded([&] {
        const DataPaths paths = dataPaths(parser);
        Database database(paths.database);
        QSqlDatabase db = openUpToDate(database);
        NewShop shop;
        shop.name = *name;
        shop.description = optionValue(parser, u"description"_s);
        shop.telephone = optionValue(parser, u"telephone"_s);
        shop.address = optionValue(parser, u"address"_s);
        shop.tradeCategory = optionValue(parser, u"category"_s);
        WriteTransaction tx(db);
        // The timestamp comes from the system clock, not from an app clock as in the API routes.
        const std::int64_t id = insertShop(tx.db(), shop, storedTime(QDateTime::currentDateTime()));
        tx.commit();
        printOut(u"Boutique créée :"_s);
        // The id stands alone on the last line, so a script can take the last line of output.
        printOut(QString::number(id));
        return 0;
    });
}

int runCreateUser(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Crée un compte du personnel d'une boutique."_s);
    addDataOptions(parser);
    parser.addOption({ u"shop"_s, u"Identifiant de la boutique (obligatoire)."_s, u"ID"_s });
    parser.addOption({ u"username"_s, u"Nom d'utilisateur (obligatoire)."_s, u"NOM"_s });
    parser.addOption(
        { u"password"_s, u"Mot de passe, au moins 6 caractères (obligatoire)."_s, u"MOT"_s });
    parser.addOption(
        { u"role"_s, u"Profil : Gestionnaire ou Caissier (obligatoire)."_s, u"PROFIL"_s });
    parser.addOption({ u"name"_s, u"Nom complet."_s, u"NOM"_s });
    parser.addOption({ u"telephone"_s, u"Numéro de téléphone."_s, u"NUMERO"_s });
    parser.addOption({ u"email"_s, u"Adresse e-mail."_s, u"EMAIL"_s });
    if (const int code = parseSubcommand(parser, arguments); code >= 0)
        return code;

    bool idOk = false;
    // toLongLong fails on an absent or non-numeric --shop and leaves idOk false; zero and negative
    // ids are refused as well.
    const qint64 shopId = parser.value(u"shop"_s).toLongLong(&idOk);
    const std::optional<std::string> username = optionValue(parser, u"username"_s);
    const std::optional<std::string> role = optionValue(parser, u"role"_s);
    // Read raw rather than through optionValue, so surrounding spaces are rejected below instead
    // of being trimmed away.
    const QString password = parser.value(u"password"_s);
    if (!idOk || shopId <= 0 || !username || !role || password.isEmpty()) {
        printError(u"--shop, --username, --password et --role sont obligatoires."_s);
        return 2;
    }
    // Requires at least 6 QString units and no leading or trailing whitespace; a failure exits
    // with 2.
    if (password != password.trimmed() || password.size() < 6) {
        printError(u"Le mot de passe doit contenir au moins 6 caractères, sans espace au début "
                   "ni à la fin."_s);
        return 2;
    }
    return guarded([&] {
        const DataPaths paths = dataPaths(parser);
        Database database(paths.database);
        QSqlDatabase db = openUpToDate(database);
        NewUser user;
        user.shopId = shopId;
        user.username = *username;
        user.passwordHash = hashPassword(password.toStdString(), PasswordCost::interactive());
        // A single role, taken as given from --role.
        user.roles = { *role };
        user.name = optionValue(parser, u"name"_s);
        user.telephone = optionValue(parser, u"telephone"_s);
        user.email = optionValue(parser, u"email"_s);
        WriteTransaction tx(db);
        // The shop is looked up inside the transaction before any insert, so an unknown id ends
        // with code 1 and insertUser is never called.
        if (!findShop(tx.db(), shopId))
            throw std::runtime_error("aucune boutique n'a l'identifiant " + std::to_string(shopId));
        std::int64_t id = 0;
        try {
            id = insertUser(tx.db(), user, storedTime(QDateTime::currentDateTime()));
        } catch (const std::invalid_argument &refused) {
            throw std::runtime_error(refused.what());
        }
        tx.commit();
        printOut(u"Compte « %1 » créé (%2) :"_s.arg(
            QString::fromStdString(*username), QString::fromStdString(*role)));
        printOut(QString::number(id));
        return 0;
    });
}

int runCreateProvider(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Crée un compte mobile money (opérateur) d'une boutique, avec son solde de départ."_s);
    addDataOptions(parser);
    parser.addOption({ u"shop"_s, u"Identifiant de la boutique (obligatoire)."_s, u"ID"_s });
    parser.addOption({ u"name"_s, u"Nom de l'opérateur (obligatoire)."_s, u"NOM"_s });
    parser.addOption({ u"code"_s, u"Code de l'opérateur."_s, u"CODE"_s });
    parser.addOption({ u"balance"_s, u"Solde de départ en FCFA (0 par défaut)."_s, u"MONTANT"_s });
    if (const int code = parseSubcommand(parser, arguments); code >= 0)
        return code;
    bool idOk = false;
    const qint64 shopId = parser.value(u"shop"_s).toLongLong(&idOk);
    const std::optional<std::string> name = optionValue(parser, u"name"_s);
    // An empty --balance counts as "0". Otherwise the text is parsed with two scaled decimal
    // places, and parseScaled gives no value for text it cannot read.
    const std::optional<Cents> balance = parseScaled(
        parser.value(u"balance"_s).isEmpty() ? "0" : parser.value(u"balance"_s).toStdString(), 2);
    if (!idOk || shopId <= 0 || !name) {
        printError(u"--shop et --name sont obligatoires."_s);
        return 2;
    }
    // Missing, negative, or above-kMaxCents balances exit with 2 before any database work.
    if (!balance || *balance < 0 || *balance > kMaxCents) {
        printError(u"--balance doit être un montant positif, par exemple 150000."_s);
        return 2;
    }
    return guarded([&] {
        const DataPaths paths = dataPaths(parser);
        Database database(paths.database);
        QSqlDatabase db = openUpToDate(database);
        WriteTransaction tx(db);
        if (!findShop(tx.db(), shopId))
            throw std::runtime_error("aucune boutique n'a l'identifiant " + std::to_string(shopId));
        const std::int64_t id = insertProvider(tx.db(), shopId, *name,
            optionValue(parser, u"code"_s), *balance, storedTime(QDateTime::currentDateTime()));
        tx.commit();
        printOut(u"Compte mobile money créé :"_s);
        printOut(QString::number(id));
        return 0;
    });
}

} // namespace tamsel
