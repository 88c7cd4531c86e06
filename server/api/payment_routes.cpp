// Payments received on a sale or a purchase.
//
// POST /api/transactions/{id}/pay  JSON {"payment_method"} — pays what remains
//   200 {"message", "transaction"} · 404 {"message"} · 422 {"message"} nothing left to pay,
//   or cancelled
// POST /api/transactions/payments  form "transaction_id", "amount_paid", "payment_method"
//   200 {"message", "payment"} · 404 {"message"} · 422 {"errors": text} amount ≤ 0, above what
//   remains, or nothing left to pay

#include "api/record_json.h"
#include "api/routes.h"
#include "db/query.h"
#include "db/transaction_store.h"
#include "db/transaction_writer.h"
#include "db/write_transaction.h"
#include "domain/timestamps.h"

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

std::string paymentMethod(const Input &in)
{
    const std::string method = in.optText("payment_method", "mode de paiement", 50).value_or("");
    return method.empty() ? "Espèce" : method;
}

void payAll(RequestContext &ctx)
{
    const std::int64_t id = ctx.pathId(1, "Transaction introuvable.");
    const Input in = ctx.body();
    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    payInFull(tx.db(), ctx.caller.shopId, ctx.caller.userId, id, paymentMethod(in),
        storedTime(ctx.app.clock.now()));
    tx.commit();
    const std::optional<TransactionRecord> t = findTransaction(db, ctx.caller.shopId, id);
    ctx.reply({ { "message", "Transaction entièrement payée." },
        { "transaction", transactionJson(*t) } });
}

void addPayment(RequestContext &ctx)
{
    const Input in = ctx.body();
    const std::int64_t id = in.requiredId("transaction_id", "transaction");
    const Cents amount = in.requiredAmount("amount_paid", "montant payé");
    QSqlDatabase db = ctx.db();
    WriteTransaction tx(db);
    const std::int64_t paymentId = addInstallment(tx.db(), ctx.caller.shopId, ctx.caller.userId, id,
        amount, paymentMethod(in), storedTime(ctx.app.clock.now()));
    tx.commit();
    QSqlQuery q = exec(db,
        u"SELECT id, transaction_id, amount_paid, payment_method, payment_date "
        "FROM payments WHERE id = ?"_s,
        { sqlInt(paymentId) });
    q.next();
    const PaymentRecord payment { intAt(q, 0), intAt(q, 1), intAt(q, 2), optTextAt(q, 3),
        textAt(q, 4) };
    ctx.reply(
        { { "message", "Paiement enregistré avec succès." }, { "payment", paymentJson(payment) } });
}

} // namespace

void registerPaymentRoutes(Router &router)
{
    router.post(R"(/api/transactions/(\d+)/pay)", Access::Staff, payAll);
    router.post("/api/transactions/payments", Access::Staff, addPayment, ErrorsForm::Text);
}

} // namespace tamsel
