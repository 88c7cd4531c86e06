// The user's shop.
//
// GET  /api/shop                 200 {"shop": Shop, "roles": [Role]}
// POST /api/shop/addLogoOrCachet multipart "shopId", file "logo" (or "cachet"); manager only
//   200 {"message", "logo"} · 400 {"error"} no file, not a picture, or above 10 MiB
//   403 another shop or not a manager

#include "api/record_json.h"
#include "api/routes.h"
#include "db/account_store.h"
#include "db/query.h"
#include "db/write_transaction.h"
#include "http/upload_parts.h"

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// A logo or cachet picture may be at most 10 MiB.
constexpr std::size_t kMaxLogoBytes = 10 * 1024 * 1024;

// Answers 404 when the caller's shop row is missing; the roles are those of the calling user.
void shopWithRoles(RequestContext &ctx)
{
    QSqlDatabase db = ctx.db();
    const std::optional<ShopRecord> shop = findShop(db, ctx.caller.shopId);
    if (!shop)
        throw ApiError::notFound("Boutique introuvable.");
    nlohmann::json roles = nlohmann::json::array();
    for (const RoleRecord &role : loadUserRoles(db, ctx.caller.userId))
        roles.push_back(roleJson(role));
    ctx.reply({ { "shop", shopJson(*shop) }, { "roles", std::move(roles) } });
}

void addLogo(RequestContext &ctx)
{
    const Input in = ctx.body();
    // Both spellings of the shop key are checked, so the shop must match under whichever name the
    // form uses.
    ctx.checkBodyShop(in, "shopId");
    ctx.checkBodyShop(in, "shop_id");

    std::string field = "logo";
    // A "logo" part is looked for first; "cachet" is read only when no logo came, so a form with
    // both updates only the logo.
    std::vector<PictureUpload> uploads = pictureParts(ctx.req, "logo", kMaxLogoBytes, 400);
    if (uploads.empty()) {
        field = "cachet";
        uploads = pictureParts(ctx.req, "cachet", kMaxLogoBytes, 400);
    }
    if (uploads.empty())
        throw ApiError::badRequest("Aucune image reçue : choisissez le logo à envoyer.");

    // The file is saved before the database change; if the update or commit throws, the new file
    // is removed and the error is passed on.
    const std::string fileName
        = ctx.app.pictures.save("logos", uploads.front().bytes, uploads.front().format);
    std::optional<std::string> previous;
    try {
        QSqlDatabase db = ctx.db();
        WriteTransaction tx(db);
        if (field == "logo") {
            // replaceShopLogo returns the file name of the logo it replaced, which is removed only
            // after the commit so a failed update keeps the old picture.
            previous = replaceShopLogo(tx.db(), ctx.caller.shopId, fileName);
        } else {
            // The cachet is stored as a full picture path, not as a file name.
            exec(tx.db(), u"UPDATE shops SET cachet = ? WHERE id = ?"_s,
                { sqlText(PictureStore::url("logos", fileName)), sqlInt(ctx.caller.shopId) });
        }
        tx.commit();
    } catch (...) {
        ctx.app.pictures.remove("logos", fileName);
        throw;
    }
    if (previous)
        ctx.app.pictures.remove("logos", *previous);
    // The reply key is "logo" or "cachet", matching the part that was received.
    ctx.reply({ { "message",
                    field == "logo" ? "Logo de la boutique mis à jour avec succès."
                                    : "Cachet de la boutique mis à jour avec succès." },
        { field, PictureStore::url("logos", fileName) } });
}

} // namespace

void registerShopRoutes(Router &router)
{
    router.get("/api/shop", Access::Staff, shopWithRoles);
    router.post("/api/shop/addLogoOrCachet", Access::Manager, addLogo);
}

} // namespace tamsel
