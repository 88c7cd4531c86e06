/*
 * Stores and reads shops, their user accounts with profiles, and access tokens through
 * parameterised SQL helpers, each function running its statements directly on the open database it
 * is given. Column lists and the row readers that turn a result row into a record are kept side by
 * side, so their positions must change together. Writers that can refuse input run their checks
 * first and throw before inserting anything. Every timestamp written comes from the caller's now
 * text.
 */
#include "db/account_store.h"

#include "db/query.h"
#include "domain/slug.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// Order matters: userAt reads these columns by position 0 to 7, and findLogin appends
// password_hash as position 8.
const QString kUserColumns = u"id, shop_id, username, name, email, telephone, image, is_active"_s;

// Maps a row selected with kUserColumns; is_active is stored as an integer, and any non-zero value
// reads as active.
UserRecord userAt(const QSqlQuery &q)
{
    UserRecord u;
    u.id = intAt(q, 0);
    u.shopId = intAt(q, 1);
    u.username = textAt(q, 2);
    u.name = optTextAt(q, 3);
    u.email = optTextAt(q, 4);
    u.telephone = optTextAt(q, 5);
    u.image = optTextAt(q, 6);
    u.active = intAt(q, 7) != 0;
    return u;
}

bool slugTaken(QSqlDatabase &db, const std::string &slug)
{
    // The result is true as soon as one shop row has the slug; the selected value itself is never
    // read.
    QSqlQuery q = exec(db, u"SELECT 1 FROM shops WHERE slug = ?"_s, { sqlText(slug) });
    return q.next();
}

// Looks the trade category up by exact name and inserts it when absent, so one category row is
// shared by every shop that gives that name; the result holds either the found id or the new one.
std::optional<std::int64_t> shopCategoryId(QSqlDatabase &db, const std::string &name)
{
    {
        QSqlQuery q
            = exec(db, u"SELECT id FROM shop_categories WHERE name = ?"_s, { sqlText(name) });
        if (q.next())
            return intAt(q, 0);
    }
    QSqlQuery q = exec(db, u"INSERT INTO shop_categories (name) VALUES (?)"_s, { sqlText(name) });
    return insertedId(q);
}

} // namespace

std::int64_t insertShop(QSqlDatabase &db, const NewShop &shop, const std::string &now)
{
    // Example: if slugify gives "chez-awa" and both that slug and "chez-awa-2" are taken, the loop
    // stops at "chez-awa-3"; the first retry uses 2, never 1.
    const std::string base = slugify(shop.name);
    std::string slug = base;
    for (int n = 2; slugTaken(db, slug); ++n)
        slug = base + "-" + std::to_string(n);
    std::optional<std::int64_t> categoryId;
    // Without a trade category the shop gets a NULL category_id.
    if (shop.tradeCategory)
        categoryId = shopCategoryId(db, *shop.tradeCategory);
    QSqlQuery q
        = exec(db, uR"(INSERT INTO shops (name, description, slug, telephone, email, address,
                               category_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?))"_s,
            { sqlText(shop.name), sqlOptText(shop.description), sqlText(slug),
                sqlOptText(shop.telephone), sqlOptText(shop.email), sqlOptText(shop.address),
                sqlOptInt(categoryId), sqlText(now) });
    return insertedId(q);
}

std::optional<ShopRecord> findShop(QSqlDatabase &db, std::int64_t id)
{
    QSqlQuery q = exec(db, uR"(SELECT s.id, s.name, s.description, s.slug, s.telephone, s.email,
                                  s.address, s.logo, s.cachet, c.id, c.name, c.description
                           FROM shops s LEFT JOIN shop_categories c ON c.id = s.category_id
                           WHERE s.id = ?)"_s,
        { sqlInt(id) });
    if (!q.next())
        return std::nullopt;
    ShopRecord s;
    s.id = intAt(q, 0);
    s.name = textAt(q, 1);
    s.description = optTextAt(q, 2);
    s.slug = textAt(q, 3);
    s.telephone = optTextAt(q, 4);
    s.email = optTextAt(q, 5);
    s.address = optTextAt(q, 6);
    s.logo = optTextAt(q, 7);
    s.cachet = optTextAt(q, 8);
    if (const std::optional<std::int64_t> categoryId = optIntAt(q, 9))
        s.category = ShopCategoryRecord { *categoryId, textAt(q, 10), optTextAt(q, 11) };
    return s;
}

std::optional<std::string> replaceShopLogo(
    QSqlDatabase &db, std::int64_t shopId, const std::string &fileName)
{
    // Read before the update so the caller gets the file name being replaced; for an unknown shop
    // it stays empty and the UPDATE changes no row.
    std::optional<std::string> previous;
    {
        QSqlQuery q = exec(db, u"SELECT logo FROM shops WHERE id = ?"_s, { sqlInt(shopId) });
        if (q.next())
            previous = optTextAt(q, 0);
    }
    exec(db, u"UPDATE shops SET logo = ? WHERE id = ?"_s, { sqlText(fileName), sqlInt(shopId) });
    return previous;
}

std::int64_t insertUser(QSqlDatabase &db, const NewUser &user, const std::string &now)
{
    {
        QSqlQuery q
            = exec(db, u"SELECT 1 FROM users WHERE username = ?"_s, { sqlText(user.username) });
        if (q.next())
            throw std::invalid_argument(
                "le nom d'utilisateur « " + user.username + " » est déjà pris");
    }
    std::vector<std::int64_t> roleIds;
    // Every profile name is resolved to its id first; one unknown name rejects the whole user.
    for (const std::string &role : user.roles) {
        QSqlQuery q = exec(db, u"SELECT id FROM roles WHERE name = ?"_s, { sqlText(role) });
        if (!q.next())
            throw std::invalid_argument(
                "profil inconnu « " + role + " » (Gestionnaire ou Caissier)");
        roleIds.push_back(intAt(q, 0));
    }
    QSqlQuery q = exec(db, uR"(INSERT INTO users (shop_id, username, name, email, telephone,
                               password_hash, created_at) VALUES (?, ?, ?, ?, ?, ?, ?))"_s,
        { sqlInt(user.shopId), sqlText(user.username), sqlOptText(user.name),
            sqlOptText(user.email), sqlOptText(user.telephone), sqlText(user.passwordHash),
            sqlText(now) });
    const std::int64_t id = insertedId(q);
    // INSERT OR IGNORE skips a pair that would break a table constraint instead of failing the
    // call.
    for (const std::int64_t roleId : roleIds)
        exec(db, u"INSERT OR IGNORE INTO user_roles (user_id, role_id) VALUES (?, ?)"_s,
            { sqlInt(id), sqlInt(roleId) });
    return id;
}

std::optional<UserRecord> findUser(QSqlDatabase &db, std::int64_t id)
{
    QSqlQuery q
        = exec(db, u"SELECT "_s + kUserColumns + u" FROM users WHERE id = ?"_s, { sqlInt(id) });
    if (!q.next())
        return std::nullopt;
    return userAt(q);
}

std::optional<std::pair<UserRecord, std::string>> findLogin(
    QSqlDatabase &db, const std::string &username)
{
    QSqlQuery q
        = exec(db, u"SELECT "_s + kUserColumns + u", password_hash FROM users WHERE username = ?"_s,
            { sqlText(username) });
    if (!q.next())
        return std::nullopt;
    // The hash is column 8, just past the eight user columns that userAt consumes.
    return std::make_pair(userAt(q), textAt(q, 8));
}

std::vector<RoleRecord> loadUserRoles(QSqlDatabase &db, std::int64_t userId)
{
    std::vector<RoleRecord> roles;
    QSqlQuery q = exec(db,
        u"SELECT r.id, r.name, r.description FROM user_roles ur "
        "JOIN roles r ON r.id = ur.role_id WHERE ur.user_id = ? ORDER BY r.id"_s,
        { sqlInt(userId) });
    while (q.next())
        roles.push_back(RoleRecord { intAt(q, 0), textAt(q, 1), optTextAt(q, 2) });
    return roles;
}

std::string passwordHashOf(QSqlDatabase &db, std::int64_t userId)
{
    QSqlQuery q = exec(db, u"SELECT password_hash FROM users WHERE id = ?"_s, { sqlInt(userId) });
    // An unknown user yields an empty string rather than an error.
    return q.next() ? textAt(q, 0) : std::string();
}

void updatePasswordHash(QSqlDatabase &db, std::int64_t userId, const std::string &hash)
{
    exec(db, u"UPDATE users SET password_hash = ? WHERE id = ?"_s,
        { sqlText(hash), sqlInt(userId) });
}

void insertToken(
    QSqlDatabase &db, std::int64_t userId, const std::string &digest, const std::string &now)
{
    // Stores the digest exactly as the caller passes it; the new row id is not returned.
    exec(db, u"INSERT INTO access_tokens (user_id, token_hash, created_at) VALUES (?, ?, ?)"_s,
        { sqlInt(userId), sqlText(digest), sqlText(now) });
}

void revokeToken(QSqlDatabase &db, std::int64_t tokenId, const std::string &now)
{
    // The revoked_at IS NULL condition keeps the first revocation time, so revoking an already
    // revoked token changes nothing.
    exec(db, u"UPDATE access_tokens SET revoked_at = ? WHERE id = ? AND revoked_at IS NULL"_s,
        { sqlText(now), sqlInt(tokenId) });
}

void revokeOtherTokens(
    QSqlDatabase &db, std::int64_t userId, std::int64_t keptTokenId, const std::string &now)
{
    // Same rule as revokeToken, applied to all of the user's tokens except keptTokenId, which is
    // left untouched.
    exec(db,
        u"UPDATE access_tokens SET revoked_at = ? "
        "WHERE user_id = ? AND id <> ? AND revoked_at IS NULL"_s,
        { sqlText(now), sqlInt(userId), sqlInt(keptTokenId) });
}

} // namespace tamsel
