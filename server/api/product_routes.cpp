// The catalogue.
//
// GET  /api/products/{shopId}  200 [Product] — the whole catalogue, by name
// POST /api/products           multipart "category_id", "shop_id", "name", "description", "type",
//                              "sale_price", "purchase_price", "stock_quantity", files "media[]";
//                              manager only · 200 {"message", "product"} · 422 {"errors": {..}}
// PUT  /api/products/{id}      JSON texts "category_id", "name", "description", "sale_price",
//                              "purchase_price", "stock_quantity", "type"
//                              200 {"message", "product"} · 400/404 {"message"}
//   A manager may change everything. Other staff may only raise the stock (the sale screen's
//   "Ajuster le stock"); any other change is refused with 403.

#include "api/record_json.h"
#include "api/routes.h"
#include "db/catalogue_store.h"
#include "db/write_transaction.h"
#include "domain/timestamps.h"
#include "http/upload_parts.h"

namespace tamsel
{

namespace
{

// Each uploaded picture may be at most 5 MiB, and a product at most 20 pictures.
constexpr std::size_t kMaxPictureBytes = 5 * 1024 * 1024;
constexpr std::size_t kMaxPicturesPerProduct = 20;

// The lambda turns the shop's products into JSON text; the catalogue cache decides when it runs,
// and the routes that change products call invalidate for the shop after committing so later lists
// see their changes.
void listProducts(RequestContext &ctx)
{
    const std::int64_t shopId = ctx.pathId(1, "Boutique introuvable.");
    ctx.requireOwnShop(shopId);
    const auto body = ctx.app.catalogue.productList(shopId, [&] {
        QSqlDatabase db = ctx.db();
        nlohmann::json list = nlohmann::json::array();
        for (const ProductRecord &product : loadShopProducts(db, shopId))
            list.push_back(productJson(product));
        return jsonText(list);
    });
    ctx.replyRaw(*body, "application/json; charset=utf-8");
}

// An absent or empty "type" gives the fallback (the default "product" on creation, the stored type
// on update); any other value must be "product" or "service".
std::string productType(const Input &in, const std::string &fallback)
{
    const std::string type = in.optText("type", "type").value_or(fallback);
    if (type.empty())
        return fallback;
    if (type != "product" && type != "service")
        throw ApiError::invalid("type", "Le type doit être « product » ou « service ».");
    return type;
}

// No "category_id" or the value 0 means no category, which is how a client clears it; any other id
// must name a category of the caller's shop.
std::optional<std::int64_t> categoryOf(QSqlDatabase &db, const Input &in, std::int64_t shopId)
{
    const std::optional<std::int64_t> id = in.optInteger("category_id", "catégorie");
    if (!id || *id == 0)
        return std::nullopt;
    if (!findCategory(db, shopId, *id))
        throw ApiError::invalid(
            "category_id", "La catégorie choisie n'existe pas dans votre boutique.");
    return id;
}

// Stock is given in whole units; the upper bound is kMaxMilli / 1000 so that multiplying by 1000
// into thousandths cannot pass kMaxMilli.
std::optional<std::int64_t> stockUnits(const Input &in)
{
    const std::optional<std::int64_t> stock = in.optInteger("stock_quantity", "quantité en stock");
    if (stock && *stock < 0)
        throw ApiError::invalid(
            "stock_quantity", "La quantité en stock ne peut pas être négative.");
    if (stock && *stock > kMaxMilli / 1000)
        throw ApiError::invalid("stock_quantity", "La quantité en stock est trop élevée.");
    return stock;
}

void createProduct(RequestContext &ctx)
{
    const Input in = ctx.body();
    ctx.checkBodyShop(in);
    QSqlDatabase db = ctx.db();

    ProductFields fields;
    fields.name = in.requiredText("name", "nom", 150);
    fields.description = in.optText("description", "description", 2000);
    fields.type = productType(in, "product");
    fields.categoryId = categoryOf(db, in, ctx.caller.shopId);
    fields.salePrice = in.optAmount("sale_price", "prix de vente");
    fields.purchasePrice = in.optAmount("purchase_price", "prix d'achat");
    // Stock is stored in thousandths of a unit, e.g. 5 units become 5000; a service always gets 0
    // whatever was sent.
    fields.stock = fields.type == "product" ? stockUnits(in).value_or(0) * 1000 : 0;
    const std::vector<PictureUpload> pictures
        = pictureParts(ctx.req, "media[]", kMaxPictureBytes, 422);
    if (pictures.size() > kMaxPicturesPerProduct)
        throw ApiError::invalid("media", "Un produit ne peut pas avoir plus de 20 images.");

    // Picture files are written before the database rows; if anything throws, including the insert
    // or the commit, the files saved so far are removed and the error goes on, so no file stays
    // without its row.
    std::vector<std::string> saved;
    std::int64_t id = 0;
    try {
        for (const PictureUpload &picture : pictures)
            saved.push_back(ctx.app.pictures.save("products", picture.bytes, picture.format));
        const std::string now = storedTime(ctx.app.clock.now());
        WriteTransaction tx(db);
        id = insertProduct(tx.db(), ctx.caller.shopId, fields, now);
        for (std::size_t i = 0; i < saved.size(); ++i)
            insertImage(tx.db(), id, saved[i], pictures[i].format.mediaType, i == 0, now);
        tx.commit();
    } catch (...) {
        for (const std::string &name : saved)
            ctx.app.pictures.remove("products", name);
        throw;
    }
    // Only after a successful commit is the cached catalogue dropped.
    ctx.app.catalogue.invalidate(ctx.caller.shopId);
    ctx.reply({ { "message",
                    fields.type == "service" ? "Service ajouté avec succès."
                                             : "Produit ajouté avec succès." },
        { "product", productJson(*findProduct(db, ctx.caller.shopId, id)) } });
}

// An absent price and a price of 0 count as the same, so a form sending 0 for an empty price is
// not taken as a change.
bool samePrice(const std::optional<Cents> &a, const std::optional<Cents> &b)
{
    return a.value_or(0) == b.value_or(0);
}

// True when the update changes nothing but raises (or keeps) the stock.
bool onlyRaisesStock(const ProductRecord &before, const ProductFields &after)
{
    // An absent description equals an empty one, and equal stock passes too, so an update that
    // changes nothing is allowed for any staff member.
    return before.name == after.name
        && before.description.value_or("") == after.description.value_or("")
        && before.type == after.type && before.categoryId == after.categoryId
        && samePrice(before.salePrice, after.salePrice)
        && samePrice(before.purchasePrice, after.purchasePrice) && after.stock >= before.stock;
}

// Merges the body into the stored product field by field, checks what a non-manager may change,
// then writes the result, all inside one write transaction.
void changeProduct(RequestContext &ctx)
{
    const std::int64_t id = ctx.pathId(1, "Produit introuvable.");
    const Input in = ctx.body();
    QSqlDatabase db = ctx.db();
    // Read and written under the write lock, so a sale recorded meanwhile is not overwritten.
    WriteTransaction tx(db);
    // Only products of the caller's shop are found; any other id gives 404.
    const std::optional<ProductRecord> product = findProduct(tx.db(), ctx.caller.shopId, id);
    if (!product)
        throw ApiError::notFound("Produit introuvable.");

    // A field left out keeps its value.
    ProductFields fields;
    // has() separates a key left out, which keeps the stored value, from a key that is sent and
    // then checked like on creation.
    fields.name = in.has("name") ? in.requiredText("name", "nom", 150) : product->name;
    fields.description = in.has("description") ? in.optText("description", "description", 2000)
                                               : product->description;
    fields.type = productType(in, product->type);
    fields.categoryId
        = in.has("category_id") ? categoryOf(tx.db(), in, ctx.caller.shopId) : product->categoryId;
    fields.salePrice
        = in.has("sale_price") ? in.optAmount("sale_price", "prix de vente") : product->salePrice;
    fields.purchasePrice = in.has("purchase_price") ? in.optAmount("purchase_price", "prix d'achat")
                                                    : product->purchasePrice;
    // The form shows whole units; sending back the units shown keeps a fractional stock exact.
    const std::optional<std::int64_t> units = stockUnits(in);
    // If the stored stock shows as 2 whole units and the client sends 2, the exact stored value
    // (say 2500) is kept; sending 3 stores 3000.
    fields.stock = !units || *units == wholeUnits(product->stock) ? product->stock : *units * 1000;
    // Changing a product into a service resets its stock to 0.
    if (fields.type == "service")
        fields.stock = 0;

    // The check runs on the fully merged fields, so a non-manager sending unchanged values for
    // other keys is still allowed to raise the stock.
    if (!ctx.caller.manager && !onlyRaisesStock(*product, fields))
        throw ApiError::forbidden("Seul le gestionnaire peut modifier un produit ; vous pouvez "
                                  "seulement augmenter son stock.");

    // Written with the caller's time; the cache is invalidated only after the commit succeeds.
    updateProduct(tx.db(), id, fields, storedTime(ctx.app.clock.now()));
    tx.commit();
    ctx.app.catalogue.invalidate(ctx.caller.shopId);
    ctx.reply({ { "message", "Produit mis à jour avec succès." },
        { "product", productJson(*findProduct(db, ctx.caller.shopId, id)) } });
}

} // namespace

void registerProductRoutes(Router &router)
{
    router.get(R"(/api/products/(\d+))", Access::Staff, listProducts);
    router.post("/api/products", Access::Manager, createProduct);
    router.put(R"(/api/products/(\d+))", Access::Staff, changeProduct, ErrorsForm::BadRequest);
}

} // namespace tamsel
