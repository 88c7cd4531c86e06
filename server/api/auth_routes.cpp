// Sign-in and sign-out.
//
// POST /api/auth/login  {"username", "password"}
//   200 {"message", "token", "token_type", "user": User}
//   401 {"error"} wrong credentials · 403 {"error"} disabled account · 422 {"errors": {field:
//   [..]}}
// POST /api/auth/logout (bearer)
//   200 {"message"} and the token stops working · 401 {"message": "Unauthenticated."}

#include "api/record_json.h"
#include "api/routes.h"
#include "db/account_store.h"
#include "db/write_transaction.h"
#include "domain/access_token.h"
#include "domain/password_hash.h"
#include "domain/timestamps.h"

#include <mutex>

namespace tamsel
{

namespace
{

// Checking a password against this when the user name is unknown takes as long as a real check,
// so the answer time does not tell which user names exist.
bool checkAgainstDummy(const std::string &password, const PasswordCost &cost)
{
    static std::once_flag once;
    static std::string dummy;
    std::call_once(once, [&] { dummy = hashPassword("tamsel-dummy-password", cost); });
    return verifyPassword(dummy, password);
}

void login(RequestContext &ctx)
{
    const Input in = ctx.body();
    const std::string username = in.requiredText("username", "nom d'utilisateur", 100);
    const std::string password = in.requiredText("password", "mot de passe", 200);

    QSqlDatabase db = ctx.db();
    const auto account = findLogin(db, username);
    if (!account) {
        checkAgainstDummy(password, ctx.app.passwordCost);
        throw ApiError(401, "Nom d'utilisateur ou mot de passe incorrect.");
    }
    const auto &[user, hash] = *account;
    if (!verifyPassword(hash, password))
        throw ApiError(401, "Nom d'utilisateur ou mot de passe incorrect.");
    if (!user.active)
        throw ApiError::forbidden(
            "Ce compte est désactivé. Contactez le gestionnaire de la boutique.");

    const std::string token = newAccessToken();
    WriteTransaction tx(db);
    insertToken(tx.db(), user.id, tokenDigest(token), storedTime(ctx.app.clock.now()));
    tx.commit();
    ctx.reply({ { "message", "Connexion réussie." }, { "token", token }, { "token_type", "Bearer" },
        { "user", userJson(user) } });
}

void logout(RequestContext &ctx)
{
    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    revokeToken(tx.db(), ctx.caller.tokenId, storedTime(ctx.app.clock.now()));
    tx.commit();
    ctx.reply({ { "message", "Vous êtes déconnecté." } });
}

} // namespace

void registerAuthRoutes(Router &router)
{
    router.post("/api/auth/login", Access::Public, login);
    router.post("/api/auth/logout", Access::Staff, logout);
}

} // namespace tamsel
