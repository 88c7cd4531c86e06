/*
 * Converts the stored records into the JSON objects sent to clients, building bigger objects from
 * smaller ones: a product carries its category and images, a transaction carries its lines (each
 * with its product), its payments and its customer, and a mobile-money operation carries its
 * account. Every optional value that is absent becomes JSON null rather than a missing key,
 * amounts go through formatCents, line quantities through formatMilli, stock through wholeUnits
 * and times through clientTime. Stored picture file names are turned into paths with
 * PictureStore::url under "products" or "logos".
 */
#include "api/record_json.h"

#include "domain/timestamps.h"
#include "http/picture_store.h"

namespace tamsel
{

// Null when the text is absent, otherwise the text itself, an empty one included.
nlohmann::json optionalText(const std::optional<std::string> &text)
{
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// Null when the amount is absent, so a missing price is told apart from a price of 0, which is
// formatted.
nlohmann::json optionalAmount(const std::optional<Cents> &amount)
{
    return amount ? nlohmann::json(formatCents(*amount)) : nlohmann::json(nullptr);
}

nlohmann::json roleJson(const RoleRecord &role)
{
    return { { "id", role.id }, { "name", role.name },
        { "description", optionalText(role.description) } };
}

nlohmann::json shopJson(const ShopRecord &shop)
{
    // The shop's category is built here rather than with categoryJson and has no shop_id key.
    nlohmann::json category = nullptr;
    if (shop.category)
        category = { { "id", shop.category->id }, { "name", shop.category->name },
            { "description", optionalText(shop.category->description) } };
    return { { "id", shop.id }, { "name", shop.name },
        { "description", optionalText(shop.description) }, { "slug", shop.slug },
        { "telephone", optionalText(shop.telephone) }, { "email", optionalText(shop.email) },
        { "address", optionalText(shop.address) },
        { "logo",
            shop.logo ? nlohmann::json(PictureStore::url("logos", *shop.logo))
                      : nlohmann::json(nullptr) },
        { "cachet", optionalText(shop.cachet) }, { "category", category } };
}

nlohmann::json userJson(const UserRecord &user)
{
    return { { "id", user.id }, { "shop_id", user.shopId }, { "username", user.username },
        { "name", optionalText(user.name) }, { "email", optionalText(user.email) },
        { "telephone", optionalText(user.telephone) }, { "image", optionalText(user.image) } };
}

nlohmann::json categoryJson(const CategoryRecord &category)
{
    return { { "id", category.id }, { "shop_id", category.shopId }, { "name", category.name },
        { "description", optionalText(category.description) } };
}

nlohmann::json imageJson(const ImageRecord &image)
{
    // is_primary is sent as the number 1 or 0, not as a boolean.
    return { { "id", image.id }, { "product_id", image.productId },
        { "media_url", PictureStore::url("products", image.fileName) },
        { "media_type", image.mediaType }, { "is_primary", image.primary ? 1 : 0 } };
}

nlohmann::json productJson(const ProductRecord &product)
{
    nlohmann::json images = nlohmann::json::array();
    for (const ImageRecord &image : product.images)
        images.push_back(imageJson(image));
    // category_id is null when the product has none; stock_quantity goes out in whole units, while
    // transaction lines keep thousandths through formatMilli.
    return { { "id", product.id }, { "shop_id", product.shopId },
        { "category_id",
            product.categoryId ? nlohmann::json(*product.categoryId) : nlohmann::json(nullptr) },
        { "name", product.name }, { "description", optionalText(product.description) },
        { "slug", product.slug }, { "type", product.type },
        { "sale_price", optionalAmount(product.salePrice) },
        { "purchase_price", optionalAmount(product.purchasePrice) },
        { "stock_quantity", wholeUnits(product.stock) },
        { "created_at", clientTime(product.createdAt) },
        { "updated_at", clientTime(product.updatedAt) },
        { "category",
            product.category ? categoryJson(*product.category) : nlohmann::json(nullptr) },
        { "images", std::move(images) } };
}

nlohmann::json customerJson(const CustomerRecord &customer)
{
    return { { "id", customer.id }, { "shop_id", customer.shopId }, { "name", customer.name },
        { "telephone", optionalText(customer.telephone) }, { "city", optionalText(customer.city) },
        { "address", optionalText(customer.address) } };
}

nlohmann::json paymentJson(const PaymentRecord &payment)
{
    return { { "id", payment.id }, { "transaction_id", payment.transactionId },
        { "amount_paid", formatCents(payment.amount) },
        { "payment_method", optionalText(payment.method) },
        { "payment_date", clientTime(payment.date) } };
}

nlohmann::json transactionJson(const TransactionRecord &t)
{
    nlohmann::json details = nlohmann::json::array();
    for (const DetailRecord &d : t.details) {
        details.push_back(
            { { "id", d.id }, { "transaction_id", d.transactionId }, { "product_id", d.productId },
                { "quantity", formatMilli(d.quantity) }, { "unit_price", formatCents(d.unitPrice) },
                { "purchase_price", formatCents(d.purchasePrice) },
                { "product", d.product ? productJson(*d.product) : nlohmann::json(nullptr) } });
    }
    nlohmann::json payments = nlohmann::json::array();
    for (const PaymentRecord &p : t.payments)
        payments.push_back(paymentJson(p));
    // status is derived only from canceledAt, and net_amount comes from t.net() instead of being
    // stored.
    return { { "id", t.id }, { "shop_id", t.shopId },
        { "user_id", t.userId ? nlohmann::json(*t.userId) : nlohmann::json(nullptr) },
        { "client_id", t.clientId ? nlohmann::json(*t.clientId) : nlohmann::json(nullptr) },
        { "type", t.type }, { "total_amount", formatCents(t.total) },
        { "discount", formatCents(t.discount) }, { "net_amount", formatCents(t.net()) },
        { "paid_amount", formatCents(t.paid) }, { "payment_status", t.paymentStatus },
        { "status", t.canceledAt ? "canceled" : "active" },
        { "canceled_at",
            t.canceledAt ? nlohmann::json(clientTime(*t.canceledAt)) : nlohmann::json(nullptr) },
        { "created_at", clientTime(t.createdAt) }, { "updated_at", clientTime(t.updatedAt) },
        { "customer", t.customer ? customerJson(*t.customer) : nlohmann::json(nullptr) },
        { "transaction_details", std::move(details) }, { "payments", std::move(payments) } };
}

nlohmann::json providerJson(const ProviderRecord &provider)
{
    return { { "id", provider.id }, { "shop_id", provider.shopId }, { "name", provider.name },
        { "code", optionalText(provider.code) },
        { "initial_balance", formatCents(provider.initialBalance) },
        { "current_balance", formatCents(provider.currentBalance) } };
}

// A mobile-money operation is "canceled" when canceledAt is set and "completed" otherwise; the
// account is nested only when loaded with the operation.
nlohmann::json mobileMoneyJson(const MobileMoneyRecord &op)
{
    return { { "id", op.id }, { "shop_id", op.shopId }, { "provider_id", op.providerId },
        { "user_id", op.userId ? nlohmann::json(*op.userId) : nlohmann::json(nullptr) },
        { "transaction_type", op.type }, { "amount", formatCents(op.amount) },
        { "commission", formatCents(op.commission) },
        { "balance_after", formatCents(op.balanceAfter) },
        { "transaction_code", optionalText(op.code) }, { "phone_number", optionalText(op.phone) },
        { "status", op.canceledAt ? "canceled" : "completed" },
        { "created_at", clientTime(op.createdAt) },
        { "provider", op.provider ? providerJson(*op.provider) : nlohmann::json(nullptr) } };
}

} // namespace tamsel
