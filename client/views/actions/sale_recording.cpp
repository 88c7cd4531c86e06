/*
 * Turns the sale screen's texts and cart into request arguments, and refreshes the lists held in a
 * provider scope afterwards. SaleAmounts::read gives the total, the paid amount and the discount
 * that both send functions pass on. The two reload functions differ in that the new-sale one
 * awaits the transaction list and must check that its scope still exists after resuming.
 */
#include "views/actions/sale_recording.h"

#include "core/provider_scope.h"
#include "core/text_forms.h"
#include "providers/customer_provider.h"
#include "providers/dashboard_summary_provider.h"
#include "providers/transaction_provider.h"
#include "providers/transaction_unpaid_provider.h"
#include "services/transaction/transaction_service.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

const QString saleType = u"sale"_s;

// Reloads a list holder that already exists. One that does not is created, which loads it: asking
// it to load as well would send the same request twice.
template <class Holder, class Reload>
void reloadOrCreate(ProviderScope &scope, Holder &(*provider)(ProviderScope &), Reload reload)
{
    // Checked before provider(scope) runs, because that call creates the holder when it is
    // missing.
    const bool existed = scope.contains<Holder>();
    Holder &holder = provider(scope);
    if (existed)
        (holder.*reload)();
}

} // namespace

SaleAmounts SaleAmounts::read(
    const CartState &cart, const QString &amountToPayText, const QString &paidText)
{
    SaleAmounts amounts;
    amounts.amountToPay = TextForms::parseDecimal(amountToPayText, 0.0);
    amounts.paid = TextForms::parseDecimal(paidText, 0.0);
    amounts.total = cart.totalAmount();
    // For example, a total of 1000 and an amount to pay of 900 give a discount of 100, while an
    // amount to pay of 1200 gives 0, not -200.
    amounts.discount = std::max(0.0, amounts.total - amounts.amountToPay);
    return amounts;
}

QCoro::Task<ApiResponse<Transaction>> sendNewSale(AppContext &context, const CartState &cart,
    const ClientChoice &customer, const SaleAmounts &amounts)
{
    return creatTransaction(context, saleType, cart.toSaleDetails(), customer.clientId.value_or(0),
        customer.clientName.value_or(QString()), customer.clientPhone.value_or(QString()),
        amounts.total, amounts.paid, amounts.discount);
}

QCoro::Task<ApiResponse<Transaction>> sendSaleChange(AppContext &context, const CartState &cart,
    const Transaction &stored, const SaleAmounts &amounts)
{
    return updateTransaction(
        context, stored.id.value_or(0), cart.toSaleDetails(), amounts.discount);
}

QCoro::Task<> reloadAfterNewSale(QPointer<ProviderScope> scope, bool newCustomer, bool leavesDebt)
{
    // The scope may be destroyed before this task starts or resumes. The QPointer then reads null.
    if (!scope)
        co_return;
    if (scope->contains<TransactionNotifier>()) {
        // Awaited, so the scope can vanish in the meantime, and it is checked again before any
        // further use.
        co_await transactionProvider(*scope).refresh();
        if (!scope)
            co_return;
    } else {
        transactionProvider(*scope); // created, it loads the list itself
    }
    if (newCustomer)
        reloadOrCreate(*scope, &customerProvider, &CustomerNotifier::getAllCustomers);
    if (leavesDebt) {
        reloadOrCreate(*scope, &transactionUnpaidProvider,
            &TransactionUnpaidNotifier::getAlTransactionsUnpaid);
    }
    // Runs last, after any reloads above have been started.
    discardDashboardSummary(*scope);
}

void reloadAfterSaleChange(ProviderScope &scope)
{
    reloadOrCreate(scope, &transactionProvider, &TransactionNotifier::refresh);
    reloadOrCreate(
        scope, &transactionUnpaidProvider, &TransactionUnpaidNotifier::getAlTransactionsUnpaid);
}
