#pragma once

// The shop's transactions: the paged list, recording and changing a sale or a purchase, paying
// one in full, the unpaid and cancelled lists, and cancelling one.

#include "models/dashboard_summary.h"
#include "models/transaction.h"
#include "models/transaction_filters.h"
#include "models/transaction_summary.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <variant>

struct AppContext;

// One page of the transaction list (60 transactions at most) for the filters it was asked with.
struct TransactionsPage {
    QList<Transaction> transactions; // "transactions" -> "data", in the server's order
    int currentPage = 1; // "transactions" -> "current_page"
    int lastPage = 1; // "transactions" -> "last_page"
    // The totals of the filters ("summary"); empty when the answer has none, which a full reload
    // cannot do without. A summary of the wrong form refuses the page.
    std::optional<TransactionSummary> summary;

    // Reads the whole answer body; an answer not of this form throws JsonReadError.
    static TransactionsPage fromJson(const nlohmann::json &body);
};

inline constexpr int transactionsPerPage = 60;

// GET /api/transactions/{shopId} with the query "page", "per_page" (60), then "date_from" and
// "date_to" ("yyyy-MM-dd", each only when given) and "type" ("sale" or "purchase", absent for
// `all`). This call raises instead of reporting: ServiceError carrying "Autorisation requière"
// on 401 and the generic text on any other status but 200; ConnectionFailure, PreferencesError
// and JsonReadError (an answer not of the page's form) pass through unchanged.
QCoro::Task<TransactionsPage> fetchTransactionsPage(AppContext &context, int page,
    std::optional<QDateTime> dateFrom, std::optional<QDateTime> dateTo, TransactionTypeFilter type);

// POST /api/transactions, JSON body in this order: "shop_id" (text), "total_amount", "discount",
// "paid_amount" (amount texts, 150 -> "150.0"), "transaction_type" ("sale" or "purchase"),
// "details" (the line objects as given: "product_id", "quantity", "unit_price",
// "purchase_price"), "client_id" (a JSON integer, 0 for no existing customer), "client_name",
// "client_telephone". On 200: data is the body's "transaction", message its "message".
QCoro::Task<ApiResponse<Transaction>> creatTransaction(AppContext &context, QString transactionType,
    nlohmann::ordered_json details, qint64 clientId, QString clientName, QString clientTelephone,
    double totalAmount, double paidAmount, double discount);

// POST /api/transactions/updateTransactions: new lines and discount of a stored sale. Body:
// "transaction_id" (text), "discount" (amount text), "transaction_type" ("sale"), "details".
// On 200: data and message as creatTransaction; 404 gives the body's "error".
QCoro::Task<ApiResponse<Transaction>> updateTransaction(
    AppContext &context, qint64 transactionId, nlohmann::ordered_json details, double discount);

// POST /api/transactions/{id}/pay with { "payment_method": "Espèce" } and no "Accept" header: the
// whole transaction paid in cash. On 200: data and message; 404 and 422 give the body's
// "message".
QCoro::Task<ApiResponse<Transaction>> creatPayTransaction(
    AppContext &context, qint64 transactionId);

// GET /api/transactions/{shopId}/unpaid and .../canceled. On 200: data is the body's
// "transactions" list; an answer without that list is unreadable.
QCoro::Task<ApiResponse<QList<Transaction>>> getTransactionsUnpaid(AppContext &context);
QCoro::Task<ApiResponse<QList<Transaction>>> getCanceledTransactions(AppContext &context);

// PUT /api/transactions/{id}/cancel without body. On 200: message.
QCoro::Task<ApiResponse<std::monostate>> cancelTransaction(
    AppContext &context, qint64 transactionId);

// GET /api/transactions/{shopId}/summary: the day's figures. This call raises instead of
// reporting: ServiceError carrying the generic text on any status but 200, 401 included;
// ConnectionFailure, PreferencesError and JsonReadError (an answer not of the figures' form) pass
// through unchanged.
QCoro::Task<DashboardSummary> fetchDashboardSummary(AppContext &context);
