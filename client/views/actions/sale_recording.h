#pragma once

// Recording the sale entered on the sale screen: the amounts read from the totals, the create
// request for a new sale (with the customer chosen in the picker) and the update request for a
// change of a stored sale, and the lists each outcome makes stale.
//
// Amounts: to pay and paid are the typed texts read leniently (unreadable counts as 0); the
// total is the cart's; the discount is the total less the amount to pay, never below 0.

#include "models/cart_state.h"
#include "models/transaction.h"
#include "services/api_response.h"
#include "views/actions/client_choice.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

struct AppContext;
class ProviderScope;

struct SaleAmounts {
    double total = 0;
    double amountToPay = 0;
    double paid = 0;
    double discount = 0;

    static SaleAmounts read(
        const CartState &cart, const QString &amountToPayText, const QString &paidText);

    // Money is still due: the unpaid list must be reloaded.
    bool leavesDebt() const { return paid != amountToPay; }

    friend bool operator==(const SaleAmounts &, const SaleAmounts &) = default;
};

// Sends the new sale: the cart's lines, the customer (id 0 for a typed one; a missing name or
// telephone goes as the empty text) and the amounts.
QCoro::Task<ApiResponse<Transaction>> sendNewSale(AppContext &context, const CartState &cart,
    const ClientChoice &customer, const SaleAmounts &amounts);

// Sends the new lines and discount of a stored sale (id 0 when it has none). The paid amount,
// the total and the customer are not sent: they are changed on the transaction's own screen.
QCoro::Task<ApiResponse<Transaction>> sendSaleChange(AppContext &context, const CartState &cart,
    const Transaction &stored, const SaleAmounts &amounts);

// After a new sale: the transaction list is reloaded first and awaited, then the customers (when
// the sale named a new one), the unpaid list (when money is due) and the day's figures.
QCoro::Task<> reloadAfterNewSale(QPointer<ProviderScope> scope, bool newCustomer, bool leavesDebt);

// After a change of a stored sale: the transaction list and the unpaid list, neither awaited.
void reloadAfterSaleChange(ProviderScope &scope);
