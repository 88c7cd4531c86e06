// Product categories of the shop.
//
// GET  /api/shops/categories/{shopId}  200 [ProductCategory], by name
// POST /api/shops/categories           form "shop_id", "name", "description"; manager only
//   200 {"message", "category"} · 422 {"errors": text} missing name or a name already used

#include "api/record_json.h"
#include "api/routes.h"
#include "db/catalogue_store.h"
#include "db/query.h"
#include "db/write_transaction.h"
#include "domain/timestamps.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// requireOwnShop runs before anything is read. Each category of the shop then becomes JSON, and a
// shop without categories replies with an empty array.
void listCategories(RequestContext &ctx)
{
    const std::int64_t shopId = ctx.pathId(1, "Boutique introuvable.");
    ctx.requireOwnShop(shopId);
    QSqlDatabase db = ctx.db();
    nlohmann::json list = nlohmann::json::array();
    for (const CategoryRecord &category : loadCategories(db, shopId))
        list.push_back(categoryJson(category));
    ctx.reply(list);
}

// The comparison happens in C++ over every category of the shop, not in SQL. Stored names are
// trimmed and case-folded, and the wanted name is case-folded, so a stored " Boissons" matches a
// request for "boissons".
bool nameTaken(QSqlDatabase &db, std::int64_t shopId, const std::string &name)
{
    const QString wanted = QString::fromStdString(name).toCaseFolded();
    QSqlQuery q = exec(db, u"SELECT name FROM categories WHERE shop_id = ?"_s, { sqlInt(shopId) });
    while (q.next()) {
        if (q.value(0).toString().trimmed().toCaseFolded() == wanted)
            return true;
    }
    return false;
}

void addCategory(RequestContext &ctx)
{
    const Input in = ctx.body();
    ctx.checkBodyShop(in);
    const std::string name = in.requiredText("name", "nom de la catégorie", 100);
    const std::optional<std::string> description = in.optText("description", "description", 500);

    QSqlDatabase db = ctx.db();
    // The duplicate check and the insert run in the same write transaction, with the check first.
    WriteTransaction tx(db);
    // A taken name throws a 422 on the name field before anything is inserted.
    if (nameTaken(tx.db(), ctx.caller.shopId, name))
        throw ApiError::invalid(
            "name", "La catégorie « " + name + " » existe déjà dans votre boutique.");
    const std::int64_t id = insertCategory(
        tx.db(), ctx.caller.shopId, name, description, storedTime(ctx.app.clock.now()));
    tx.commit();
    // After the commit the new row is read back through db with findCategory, so the reply shows
    // the stored category.
    ctx.reply({ { "message", "Catégorie ajoutée avec succès." },
        { "category", categoryJson(*findCategory(db, ctx.caller.shopId, id)) } });
}

} // namespace

void registerCategoryRoutes(Router &router)
{
    router.get(R"(/api/shops/categories/(\d+))", Access::Staff, listCategories);
    // ErrorsForm::Text picks the reply form where errors is a text, as described for this route.
    router.post("/api/shops/categories", Access::Manager, addCategory, ErrorsForm::Text);
}

} // namespace tamsel
