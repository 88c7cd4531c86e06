// The mobile-money counter (balance rules in domain/mobile_money_rules.h).
//
// GET  /api/mobile-money/providers/{shopId}     200 {"providers": [MobileMoneyProvider]}
// GET  /api/mobile-money/transactions/{shopId}  200 {"transactions": [MobileMoneyTransaction]}
//      newest first, cancelled operations left out
// POST /api/mobile-money/transactions  JSON "shop_id", "provider_id", "transaction_type",
//      "phone_number", "amount", "transaction_code", "commission"
//   200 {"message", "transaction"} · 422 {"message"} unknown account or kind, amount not above
//   zero, or e-money balance insufficient
// POST /api/mobile-money/transactions/cancel  JSON "transaction_id"; manager only
//   200 {"message"} · 404 · 422 already cancelled, or the balance would go negative

#include "api/record_json.h"
#include "api/routes.h"
#include "db/mobile_money_store.h"
#include "db/write_transaction.h"
#include "domain/timestamps.h"

namespace tamsel
{

namespace
{

// The shop id is the first capture of the route pattern; the caller must belong to that shop
// before any account is read.
void providers(RequestContext &ctx)
{
    const std::int64_t shopId = ctx.pathId(1, "Boutique introuvable.");
    ctx.requireOwnShop(shopId);
    QSqlDatabase db = ctx.db();
    nlohmann::json list = nlohmann::json::array();
    for (const ProviderRecord &provider : loadProviders(db, shopId))
        list.push_back(providerJson(provider));
    ctx.reply({ { "providers", std::move(list) } });
}

// Lists the operations exactly in the order and selection that loadOperations returns, after the
// same own-shop check as the account list.
void operations(RequestContext &ctx)
{
    const std::int64_t shopId = ctx.pathId(1, "Boutique introuvable.");
    ctx.requireOwnShop(shopId);
    QSqlDatabase db = ctx.db();
    nlohmann::json list = nlohmann::json::array();
    for (const MobileMoneyRecord &operation : loadOperations(db, shopId))
        list.push_back(mobileMoneyJson(operation));
    ctx.reply({ { "transactions", std::move(list) } });
}

// Every field is read and checked before the write transaction is opened, so invalid input fails
// without touching the database.
void record(RequestContext &ctx)
{
    const Input in = ctx.body();
    ctx.checkBodyShop(in);
    NewOperation operation;
    operation.providerId = in.requiredId("provider_id", "compte mobile money");
    operation.type = in.requiredText("transaction_type", "type d'opération", 30);
    operation.amount = in.requiredAmount("amount", "montant");
    // A missing commission counts as zero.
    operation.commission = in.optAmount("commission", "commission").value_or(0);
    operation.phone = in.optText("phone_number", "numéro de téléphone", 30);
    operation.code = in.optText("transaction_code", "code de transaction", 100);
    // An empty transaction code is turned into no code, so it is stored as absent rather than as
    // an empty text.
    if (operation.code && operation.code->empty())
        operation.code.reset();

    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    // recordOperation gets the caller's shop and user and returns the new operation's id, which is
    // read back after the commit to build the reply.
    const std::int64_t id = recordOperation(
        tx.db(), ctx.caller.shopId, ctx.caller.userId, operation, storedTime(ctx.app.clock.now()));
    tx.commit();
    ctx.reply({ { "message", "Opération enregistrée avec succès." },
        { "transaction", mobileMoneyJson(*findOperation(db, ctx.caller.shopId, id)) } });
}

// Takes no shop from the body; the caller's own shop is handed to cancelOperation together with
// the operation id.
void cancel(RequestContext &ctx)
{
    const Input in = ctx.body();
    const std::int64_t id = in.requiredId("transaction_id", "opération");
    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    cancelOperation(tx.db(), ctx.caller.shopId, id, storedTime(ctx.app.clock.now()));
    tx.commit();
    ctx.reply({ { "message", "Opération annulée avec succès. Le solde a été rétabli." } });
}

} // namespace

void registerMobileMoneyRoutes(Router &router)
{
    // The (\d+) group in each pattern is what ctx.pathId(1, ...) reads as the shop id.
    router.get(R"(/api/mobile-money/providers/(\d+))", Access::Staff, providers);
    router.get(R"(/api/mobile-money/transactions/(\d+))", Access::Staff, operations);
    router.post("/api/mobile-money/transactions", Access::Staff, record);
    router.post("/api/mobile-money/transactions/cancel", Access::Manager, cancel);
}

} // namespace tamsel
