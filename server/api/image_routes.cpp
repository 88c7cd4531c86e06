// Product pictures.
//
// POST   /api/products/addImages   multipart "productId", "shopId", files "media[]" (5 MiB each)
//   200 {"message", "images": [ProductImage]} — the pictures added
// DELETE /api/products/images/{id} 200 {"message"} · 404 {"error"} · 422 {"errors": text}
// The first picture of a product is its primary one; deleting it promotes the next.

#include "api/record_json.h"
#include "api/routes.h"
#include "db/catalogue_store.h"
#include "db/query.h"
#include "db/write_transaction.h"
#include "domain/timestamps.h"
#include "http/upload_parts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// Each picture may be up to 5 MiB, and a product may hold at most 20 pictures.
constexpr std::size_t kMaxPictureBytes = 5 * 1024 * 1024;
constexpr std::size_t kMaxPicturesPerProduct = 20;

void addImages(RequestContext &ctx)
{
    const Input in = ctx.body();
    // Both spellings of the shop field are checked. The product id is read from productId, or from
    // product_id when productId is absent.
    ctx.checkBodyShop(in, "shopId");
    ctx.checkBodyShop(in, "shop_id");
    const std::int64_t productId = in.has("productId") ? in.requiredId("productId", "produit")
                                                       : in.requiredId("product_id", "produit");
    const std::vector<PictureUpload> pictures
        = pictureParts(ctx.req, "media[]", kMaxPictureBytes, 422);
    if (pictures.empty())
        throw ApiError::invalid("media", "Aucune image reçue : choisissez au moins une image.");

    QSqlDatabase db = ctx.db();
    std::vector<std::string> saved;
    std::vector<std::int64_t> ids;
    // Files are saved before the transaction. If anything after that throws, including a missing
    // product or too many pictures, every saved file is removed and the error is rethrown. No file
    // is left behind without its row.
    try {
        for (const PictureUpload &picture : pictures)
            saved.push_back(ctx.app.pictures.save("products", picture.bytes, picture.format));
        WriteTransaction tx(db);
        const std::optional<ProductRecord> product
            = findProduct(tx.db(), ctx.caller.shopId, productId);
        if (!product)
            throw ApiError::notFound("Produit introuvable.");
        // The limit counts the existing and the new pictures together. A product with 18 pictures
        // accepts 2 more, and 3 more give a 422.
        if (product->images.size() + saved.size() > kMaxPicturesPerProduct)
            throw ApiError::invalid("media", "Un produit ne peut pas avoir plus de 20 images.");
        const std::string now = storedTime(ctx.app.clock.now());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            // Only the first new picture of a product that had no pictures becomes primary.
            const bool primary = product->images.empty() && i == 0;
            ids.push_back(insertImage(
                tx.db(), productId, saved[i], pictures[i].format.mediaType, primary, now));
        }
        tx.commit();
    } catch (...) {
        for (const std::string &name : saved)
            ctx.app.pictures.remove("products", name);
        throw;
    }
    // The shop's catalogue is invalidated only after a successful commit.
    ctx.app.catalogue.invalidate(ctx.caller.shopId);

    nlohmann::json images = nlohmann::json::array();
    // Reloads the product's pictures and keeps only the ids inserted by this request, in the order
    // loadImages gives them.
    for (const ImageRecord &image : loadImages(db, { productId })) {
        if (std::find(ids.begin(), ids.end(), image.id) != ids.end())
            images.push_back(imageJson(image));
    }
    ctx.reply(
        { { "message",
              saved.size() == 1 ? "Image ajoutée avec succès." : "Images ajoutées avec succès." },
            { "images", std::move(images) } });
}

void deleteImage(RequestContext &ctx)
{
    const std::int64_t id = ctx.pathId(1, "Image introuvable.");
    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    // The join on products limits the lookup to the caller's shop, so another shop's image gets
    // the same 404 as a missing one.
    QSqlQuery q = exec(tx.db(),
        u"SELECT i.product_id, i.file_name, i.is_primary FROM product_images i "
        "JOIN products p ON p.id = i.product_id WHERE i.id = ? AND p.shop_id = ?"_s,
        { sqlInt(id), sqlInt(ctx.caller.shopId) });
    if (!q.next())
        throw ApiError::notFound("Image introuvable.");
    const std::int64_t productId = intAt(q, 0);
    const std::string fileName = textAt(q, 1);
    const bool primary = intAt(q, 2) != 0;
    // finish releases the select's result before the DELETE runs on the same connection.
    q.finish();

    exec(tx.db(), u"DELETE FROM product_images WHERE id = ?"_s, { sqlInt(id) });
    // When the primary picture is deleted, the remaining picture with the smallest id becomes
    // primary. If none remain, the update changes nothing.
    if (primary)
        exec(tx.db(),
            u"UPDATE product_images SET is_primary = 1 WHERE id = "
            "(SELECT MIN(id) FROM product_images WHERE product_id = ?)"_s,
            { sqlInt(productId) });
    tx.commit();
    // The file is removed only after the commit, so a delete that fails keeps the file its row
    // still names.
    ctx.app.pictures.remove("products", fileName);
    ctx.app.catalogue.invalidate(ctx.caller.shopId);
    ctx.reply({ { "message", "Image supprimée avec succès." } });
}

} // namespace

void registerImageRoutes(Router &router)
{
    router.post("/api/products/addImages", Access::Staff, addImages);
    // ErrorsForm::Text picks the reply form where errors is a text, as described for the delete
    // route.
    router.del(R"(/api/products/images/(\d+))", Access::Staff, deleteImage, ErrorsForm::Text);
}

} // namespace tamsel
