/*
 * Transaction calls: a filtered page of the list, creation, update, payment, unpaid and canceled
 * lists, cancellation and the dashboard summary. Each builds its request in a lambda that exchange
 * runs with the current session; the shop-scoped ones read session.shopId() there. The page and
 * the summary go through callServiceOrThrow and raise ServiceError or the underlying failure. The
 * others return an ApiResponse whose error holds the text.
 */
#include "services/transaction/transaction_service.h"

#include "core/text_forms.h"
#include "services/answer_fields.h"
#include "services/service_call.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace
{

// The value must be present and fit an int; otherwise it throws JsonReadError naming the key. For
// example, a "last_page" of 3000000000 is refused as out of range, and a negative page likewise.
int pageNumberAt(const JsonRead::Json &pages, const char *key)
{
    const std::optional<qint64> number = JsonRead::optInt(pages, key);
    if (!number)
        throw JsonReadError(std::string("Réponse illisible : \"") + key + "\" manque.");
    if (*number < 0 || *number > std::numeric_limits<int>::max())
        throw JsonReadError(std::string("Réponse illisible : \"") + key + "\" hors limites.");
    return int(*number);
}

} // namespace

// "transactions" here is the paging object, whose "data" holds the list. It is required, while
// "summary" is optional: without it, page.summary keeps its default.
TransactionsPage TransactionsPage::fromJson(const nlohmann::json &body)
{
    const JsonRead::Json &pages
        = AnswerFields::required(JsonRead::optObject(body, "transactions"), "transactions");
    TransactionsPage page;
    page.transactions = AnswerFields::listAt<Transaction>(pages, "data");
    page.currentPage = pageNumberAt(pages, "current_page");
    page.lastPage = pageNumberAt(pages, "last_page");
    if (const JsonRead::Json *summary = JsonRead::optObject(body, "summary"))
        page.summary = TransactionSummary::fromJson(*summary);
    return page;
}

namespace
{

Transaction transactionOf(const nlohmann::json &body)
{
    return AnswerFields::recordAt<Transaction>(body, "transaction");
}

QList<Transaction> transactionsOf(const nlohmann::json &body)
{
    return AnswerFields::listAt<Transaction>(body, "transactions");
}

// Converts to the UTF-8 std::string that nlohmann stores, so accented names keep their letters.
std::string text(const QString &value)
{
    return value.toStdString();
}

} // namespace

QCoro::Task<TransactionsPage> fetchTransactionsPage(AppContext &context, int page,
    std::optional<QDateTime> dateFrom, std::optional<QDateTime> dateTo, TransactionTypeFilter type)
{
    return callServiceOrThrow<TransactionsPage>(context,
        {
            .request =
                [=](const Session &session) {
                    // Query order: page, per_page, then date_from, date_to and type when given.
                    // For example, page 2 filtered to purchases sends
                    // page=2&per_page=…&type=purchase. Only the sale and purchase filters add a
                    // "type" parameter; any other filter value sends none.
                    TextFields query = {
                        { u"page"_s, QString::number(page) },
                        { u"per_page"_s, QString::number(transactionsPerPage) },
                    };
                    if (dateFrom)
                        query.append({ u"date_from"_s,
                            TextForms::formatDate(*dateFrom, TextForms::DatePattern::request) });
                    if (dateTo)
                        query.append({ u"date_to"_s,
                            TextForms::formatDate(*dateTo, TextForms::DatePattern::request) });
                    if (type == TransactionTypeFilter::sale)
                        query.append({ u"type"_s, u"sale"_s });
                    else if (type == TransactionTypeFilter::purchase)
                        query.append({ u"type"_s, u"purchase"_s });
                    return ServiceRequest::get(
                        u"/api/transactions/%1"_s.arg(session.shopId()), query);
                },
            .errors = {},
            .decode = TransactionsPage::fromJson,
        });
}

QCoro::Task<ApiResponse<Transaction>> creatTransaction(AppContext &context, QString transactionType,
    nlohmann::ordered_json details, qint64 clientId, QString clientName, QString clientTelephone,
    double totalAmount, double paidAmount, double discount)
{
    return callService<Transaction>(context,
        {
            .request =
                [=](const Session &session) {
                    // Amounts go as texts through amountField, while client_id stays a JSON number
                    // and details is sent as the caller built it. Keys go out in the order set
                    // here.
                    nlohmann::ordered_json body;
                    body["shop_id"] = text(QString::number(session.shopId()));
                    body["total_amount"] = text(amountField(totalAmount));
                    body["discount"] = text(amountField(discount));
                    body["paid_amount"] = text(amountField(paidAmount));
                    body["transaction_type"] = text(transactionType);
                    body["details"] = details;
                    body["client_id"] = clientId;
                    body["client_name"] = text(clientName);
                    body["client_telephone"] = text(clientTelephone);
                    return ServiceRequest::withJson("POST", u"/api/transactions"_s, body);
                },
            .errors = {},
            .decode = transactionOf,
            .readsMessage = true,
        });
}

QCoro::Task<ApiResponse<Transaction>> updateTransaction(
    AppContext &context, qint64 transactionId, nlohmann::ordered_json details, double discount)
{
    return callService<Transaction>(context,
        {
            .request =
                [=](const Session &) {
                    nlohmann::ordered_json body;
                    body["transaction_id"] = text(QString::number(transactionId));
                    body["discount"] = text(amountField(discount));
                    // The update always names a sale, whatever the transaction was created as.
                    body["transaction_type"] = "sale";
                    body["details"] = details;
                    return ServiceRequest::withJson(
                        "POST", u"/api/transactions/updateTransactions"_s, body);
                },
            .errors = { { 404, ErrorSource::field("error") } },
            .decode = transactionOf,
            .readsMessage = true,
        });
}

QCoro::Task<ApiResponse<Transaction>> creatPayTransaction(AppContext &context, qint64 transactionId)
{
    return callService<Transaction>(context,
        {
            .request =
                [transactionId](const Session &) {
                    nlohmann::ordered_json body;
                    body["payment_method"] = "Espèce";
                    ServiceRequest request = ServiceRequest::withJson(
                        "POST", u"/api/transactions/%1/pay"_s.arg(transactionId), body);
                    // Leaves out the "Accept" header for this call alone; Content-Type stays JSON.
                    request.acceptJson = false;
                    return request;
                },
            .errors
            = { { 404, ErrorSource::field("message") }, { 422, ErrorSource::field("message") } },
            .decode = transactionOf,
            .readsMessage = true,
        });
}

QCoro::Task<ApiResponse<QList<Transaction>>> getTransactionsUnpaid(AppContext &context)
{
    return callService<QList<Transaction>>(context,
        {
            .request =
                [](const Session &session) {
                    // The list is read from the answer's "transactions" key; an element of the
                    // wrong form makes the decode throw, giving the connection error text.
                    return ServiceRequest::get(
                        u"/api/transactions/%1/unpaid"_s.arg(session.shopId()));
                },
            .errors = {},
            .decode = transactionsOf,
        });
}

QCoro::Task<ApiResponse<QList<Transaction>>> getCanceledTransactions(AppContext &context)
{
    return callService<QList<Transaction>>(context,
        {
            .request =
                [](const Session &session) {
                    return ServiceRequest::get(
                        u"/api/transactions/%1/canceled"_s.arg(session.shopId()));
                },
            .errors = {},
            .decode = transactionsOf,
        });
}

QCoro::Task<ApiResponse<std::monostate>> cancelTransaction(
    AppContext &context, qint64 transactionId)
{
    // No decode function, so data stays unset and only the message is read. The PUT has no body,
    // so send announces a zero Content-Length.
    return callService<std::monostate>(context,
        {
            .request =
                [transactionId](const Session &) {
                    return ServiceRequest::withoutBody(
                        "PUT", u"/api/transactions/%1/cancel"_s.arg(transactionId));
                },
            .errors = {},
            .decode = {},
            .readsMessage = true,
        });
}

QCoro::Task<DashboardSummary> fetchDashboardSummary(AppContext &context)
{
    return callServiceOrThrow<DashboardSummary>(context,
        {
            .request =
                [](const Session &session) {
                    return ServiceRequest::get(
                        u"/api/transactions/%1/summary"_s.arg(session.shopId()));
                },
            // Unlike the other calls, a refused token is not told apart here.
            .errors = { { 401, ErrorSource::generic() } },
            .decode = DashboardSummary::fromJson,
        });
}
