// Recording and changing sales and purchases (the rules are in db/transaction_writer.h).
//
// POST /api/transactions  JSON "shop_id", "transaction_type", "details" [{"product_id",
//      "quantity", "unit_price", "purchase_price"}], "client_id", "client_name",
//      "client_telephone", "total_amount", "paid_amount", "discount"
//   200 {"message", "transaction"} · 422 {"errors": {..}}
// POST /api/transactions/updateTransactions  JSON "transaction_id", "discount",
//      "transaction_type", "details" — new lines and discount, payments kept
//   200 {"message", "transaction"} · 404 {"error"} · 422 {"errors": {..}}
// PUT  /api/transactions/{id}/cancel  200 {"message"} · 404 · 422 when already cancelled
// POST /api/transactions/updateTransactionCustomer  JSON "shop_id", "transaction_id",
//      "customer_id"   200 {"message", "transaction"} · 404 {"error"}

#include "api/record_json.h"
#include "api/routes.h"
#include "api/transaction_input.h"
#include "db/transaction_store.h"
#include "db/transaction_writer.h"
#include "db/write_transaction.h"
#include "domain/timestamps.h"

namespace tamsel
{

namespace
{

// Reloads the transaction within the caller's shop after the write has been committed, so the
// reply shows what was stored; a miss becomes a 404.
void replyWithTransaction(RequestContext &ctx, std::int64_t id, const std::string &message)
{
    QSqlDatabase db = ctx.db();
    const std::optional<TransactionRecord> t = findTransaction(db, ctx.caller.shopId, id);
    if (!t)
        throw ApiError::notFound("Transaction introuvable.");
    ctx.reply({ { "message", message }, { "transaction", transactionJson(*t) } });
}

// All body fields are validated before the write transaction opens, so a 422 is raised before any
// database work starts.
void createTransaction(RequestContext &ctx)
{
    const Input in = ctx.body();
    ctx.checkBodyShop(in);
    NewTransaction input;
    input.type = in.requiredText("transaction_type", "type de transaction", 20);
    if (input.type != "sale" && input.type != "purchase")
        throw ApiError::invalid(
            "transaction_type", "Le type de transaction doit être « sale » ou « purchase ».");
    input.lines = readLines(in);
    input.discount = in.optAmount("discount", "remise").value_or(0);
    input.paid = in.optAmount("paid_amount", "montant payé").value_or(0);
    in.optAmount("total_amount", "total"); // checked, but the lines decide the total
    // Negative ids are refused, and an absent client_id is passed on as 0.
    const std::optional<std::int64_t> clientId = in.optInteger("client_id", "client");
    if (clientId && *clientId < 0)
        throw ApiError::invalid("client_id", "Le client choisi n'est pas valide.");
    input.clientId = clientId.value_or(0);
    input.clientName = in.optText("client_name", "nom du client", 150).value_or("");
    input.clientPhone = in.optText("client_telephone", "téléphone du client", 30).value_or("");
    // A blank or absent payment method leaves input.paymentMethod at its default.
    if (const auto method = in.optText("payment_method", "mode de paiement", 50);
        method && !method->empty())
        input.paymentMethod = *method;

    QSqlDatabase db = ctx.db();
    // recordTransaction and commit share one WriteTransaction; if recordTransaction throws, commit
    // is never reached.
    WriteTransaction tx(db);
    const std::int64_t id = recordTransaction(
        tx.db(), ctx.caller.shopId, ctx.caller.userId, input, storedTime(ctx.app.clock.now()));
    tx.commit();
    // The shop's catalogue entry is invalidated only after the commit has succeeded.
    ctx.app.catalogue.invalidate(ctx.caller.shopId);
    // The message follows the type, which was already checked to be sale or purchase.
    replyWithTransaction(ctx, id,
        input.type == "sale" ? "Vente enregistrée avec succès." : "Achat enregistré avec succès.");
}

// Unlike creation, the type may be absent and is then passed as an empty string. No paid, client
// or payment fields are read; replaceLines receives only the new lines and the discount.
void updateTransaction(RequestContext &ctx)
{
    const Input in = ctx.body();
    ctx.checkBodyShop(in);
    const std::int64_t id = in.requiredId("transaction_id", "transaction");
    const std::string type = in.optText("transaction_type", "type de transaction", 20).value_or("");
    const std::vector<LineInput> lines = readLines(in);
    const Cents discount = in.optAmount("discount", "remise").value_or(0);

    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    replaceLines(
        tx.db(), ctx.caller.shopId, id, type, lines, discount, storedTime(ctx.app.clock.now()));
    tx.commit();
    ctx.app.catalogue.invalidate(ctx.caller.shopId);
    replyWithTransaction(ctx, id, "Transaction modifiée avec succès.");
}

// The id comes from the path and no body is read. As in the other stock-changing writes, the
// catalogue entry is dropped after the commit.
void cancel(RequestContext &ctx)
{
    const std::int64_t id = ctx.pathId(1, "Transaction introuvable.");
    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    cancelTransaction(tx.db(), ctx.caller.shopId, id, storedTime(ctx.app.clock.now()));
    tx.commit();
    ctx.app.catalogue.invalidate(ctx.caller.shopId);
    ctx.reply({ { "message", "Transaction annulée avec succès. Le stock a été rétabli." } });
}

// Both ids are required from the body. Unlike the other writes here, this one does not invalidate
// the catalogue.
void changeCustomer(RequestContext &ctx)
{
    const Input in = ctx.body();
    ctx.checkBodyShop(in);
    const std::int64_t id = in.requiredId("transaction_id", "transaction");
    const std::int64_t customerId = in.requiredId("customer_id", "client");
    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    setTransactionCustomer(
        tx.db(), ctx.caller.shopId, id, customerId, storedTime(ctx.app.clock.now()));
    tx.commit();
    replyWithTransaction(ctx, id, "Client de la transaction mis à jour avec succès.");
}

} // namespace

// All four routes require Access::Staff.
void registerTransactionRoutes(Router &router)
{
    router.post("/api/transactions", Access::Staff, createTransaction);
    router.post("/api/transactions/updateTransactions", Access::Staff, updateTransaction);
    router.put(R"(/api/transactions/(\d+)/cancel)", Access::Staff, cancel);
    router.post("/api/transactions/updateTransactionCustomer", Access::Staff, changeCustomer);
}

} // namespace tamsel
