#pragma once

// Recording one partial payment on a transaction.

#include "models/payment_installment.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>

struct AppContext;

// Form-encoded POST /api/transactions/payments: "transaction_id", "amount_paid" (amount text,
// 1500 -> "1500.0"), "payment_method" ("Espèce"). On 200: data is the body's "payment", message
// its "message". 404 gives the body's "message", 422 its "errors", which must be a text.
QCoro::Task<ApiResponse<PaymentInstallment>> addPaymentInstallmment(
    AppContext &context, qint64 transactionId, double amount);
