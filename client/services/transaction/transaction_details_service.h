#pragma once

// Changing the customer a transaction is recorded for.

#include "models/transaction.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>

struct AppContext;

// POST /api/transactions/updateTransactionCustomer, JSON body of decimal texts in this order:
// "shop_id" (the stored one), "transaction_id", "customer_id". On 200: data is the body's
// "transaction", message its "message"; 404 gives the body's "error".
QCoro::Task<ApiResponse<Transaction>> updateTransactionCustomer(
    AppContext &context, qint64 transactionId, qint64 customerId);
