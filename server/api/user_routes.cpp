// The signed-in user.
//
// GET  /api/user                  200 User (the whole body)
// POST /api/user/change-password  form "current_password", "new_password",
//                                 "new_password confirmation"
//   200 {"message"}; the user's other sessions are closed, this one stays until its sign-out
//   422 {"errors": {field: [..]}} for a wrong current password or a refused new one

#include "api/record_json.h"
#include "api/routes.h"
#include "db/account_store.h"
#include "db/write_transaction.h"
#include "domain/password_hash.h"
#include "domain/timestamps.h"

namespace tamsel
{

namespace
{

// Compared with characterCount, so it counts characters, not bytes.
constexpr std::size_t kMinPasswordLength = 6;

// Counts UTF-8 code points by skipping continuation bytes of the form 10xxxxxx. For example, "été"
// is 5 bytes but counts as 3.
std::size_t characterCount(const std::string &utf8)
{
    std::size_t count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// A valid caller whose user row is missing gets 401 rather than 404.
void currentUser(RequestContext &ctx)
{
    QSqlDatabase db = ctx.db();
    const std::optional<UserRecord> user = findUser(db, ctx.caller.userId);
    if (!user)
        throw ApiError::unauthenticated();
    ctx.reply(userJson(*user));
}

void changePassword(RequestContext &ctx)
{
    const Input in = ctx.body();
    const std::string current = in.requiredText("current_password", "mot de passe actuel", 200);
    const std::string next = in.requiredText("new_password", "nouveau mot de passe", 200);
    // The confirmation is accepted under either key; when both are present, the one with the space
    // wins.
    const std::string confirmationKey = in.has("new_password confirmation")
        ? "new_password confirmation"
        : "new_password_confirmation";
    const std::string confirmation
        = in.requiredText(confirmationKey, "confirmation du mot de passe", 200);

    // The rules on the new password run before the current one is verified, so a new_password
    // error can come back even when current_password is wrong.
    if (characterCount(next) < kMinPasswordLength)
        throw ApiError::invalid(
            "new_password", "Le nouveau mot de passe doit contenir au moins 6 caractères.");
    if (confirmation != next)
        throw ApiError::invalid(
            "new_password", "La confirmation ne correspond pas au nouveau mot de passe.");

    QSqlDatabase db = ctx.db();
    if (!verifyPassword(passwordHashOf(db, ctx.caller.userId), current))
        throw ApiError::invalid("current_password", "Le mot de passe actuel est incorrect.");

    // Hashing runs before the write transaction opens. The hash update and the closing of other
    // tokens are committed together, and the caller's own tokenId is excluded so this session
    // stays.
    const std::string hash = hashPassword(next, ctx.app.passwordCost);
    WriteTransaction tx(db);
    updatePasswordHash(tx.db(), ctx.caller.userId, hash);
    revokeOtherTokens(
        tx.db(), ctx.caller.userId, ctx.caller.tokenId, storedTime(ctx.app.clock.now()));
    tx.commit();
    ctx.reply({ { "message", "Mot de passe modifié avec succès." } });
}

} // namespace

void registerUserRoutes(Router &router)
{
    router.get("/api/user", Access::Staff, currentUser);
    router.post("/api/user/change-password", Access::Staff, changePassword);
}

} // namespace tamsel
