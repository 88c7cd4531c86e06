#pragma once

// Shops, their staff accounts, profiles and access tokens.

#include "db/records.h"

#include <QSqlDatabase>

#include <optional>
#include <string>
#include <vector>

namespace tamsel
{

struct NewShop {
    std::string name;
    std::optional<std::string> description;
    std::optional<std::string> telephone;
    std::optional<std::string> email;
    std::optional<std::string> address;
    std::optional<std::string> tradeCategory; // e.g. "Alimentation générale"
};

// The slug is made from the name, with a number added when another shop has it.
std::int64_t insertShop(QSqlDatabase &db, const NewShop &shop, const std::string &now);
std::optional<ShopRecord> findShop(QSqlDatabase &db, std::int64_t id);
// Replaces the logo file name and returns the previous one.
std::optional<std::string> replaceShopLogo(
    QSqlDatabase &db, std::int64_t shopId, const std::string &fileName);

struct NewUser {
    std::int64_t shopId = 0;
    std::string username;
    std::string passwordHash;
    std::vector<std::string> roles; // "Gestionnaire", "Caissier"
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> telephone;
};

// Throws std::invalid_argument (with a French text) for a taken user name or an unknown profile.
std::int64_t insertUser(QSqlDatabase &db, const NewUser &user, const std::string &now);
std::optional<UserRecord> findUser(QSqlDatabase &db, std::int64_t id);
// The account of a user name (case ignored) and its password hash.
std::optional<std::pair<UserRecord, std::string>> findLogin(
    QSqlDatabase &db, const std::string &username);
std::vector<RoleRecord> loadUserRoles(QSqlDatabase &db, std::int64_t userId);
std::string passwordHashOf(QSqlDatabase &db, std::int64_t userId);
void updatePasswordHash(QSqlDatabase &db, std::int64_t userId, const std::string &hash);

void insertToken(
    QSqlDatabase &db, std::int64_t userId, const std::string &digest, const std::string &now);
void revokeToken(QSqlDatabase &db, std::int64_t tokenId, const std::string &now);
// Revokes every session of the user but the given one.
void revokeOtherTokens(
    QSqlDatabase &db, std::int64_t userId, std::int64_t keptTokenId, const std::string &now);

} // namespace tamsel
