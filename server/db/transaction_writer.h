#pragma once

// Recording and changing sales and purchases. Every function runs inside the caller's write
// transaction (WriteTransaction) and throws RuleError when a business rule refuses the change,
// in which case the caller's rollback leaves nothing behind.
//
// Rules:
// - the total is the sum of the lines (quantity × unit price), whatever total the client sent;
//   the discount may not exceed it; net = total − discount;
// - a first payment is recorded when something is paid; an amount above the net is recorded as
//   the net (the rest is change given back);
// - payment status: "paid" when paid ≥ net, "pending" when nothing is paid, else "partial";
// - a sale takes its quantities out of stock (stock may go below zero), a purchase puts them in;
//   services have no stock;
// - "client_id" 0 with a name picks the shop's customer of that name and telephone, or creates it.

#include "db/records.h"

#include <QSqlDatabase>

#include <optional>
#include <string>
#include <vector>

namespace tamsel
{

struct LineInput {
    std::int64_t productId = 0;
    Milli quantity = 0;
    Cents unitPrice = 0;
    std::optional<Cents> purchasePrice; // the product's purchase price when absent
};

struct NewTransaction {
    std::string type; // "sale" or "purchase"
    std::vector<LineInput> lines;
    Cents discount = 0;
    Cents paid = 0;
    std::int64_t clientId = 0;
    std::string clientName;
    std::string clientPhone;
    std::string paymentMethod = "Espèce";
};

std::int64_t recordTransaction(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    const NewTransaction &input, const std::string &now);

// Replaces the lines and the discount; payments stay, the status follows.
void replaceLines(QSqlDatabase &db, std::int64_t shopId, std::int64_t transactionId,
    const std::string &type, const std::vector<LineInput> &lines, Cents discount,
    const std::string &now);

// Pays what remains; throws when nothing remains.
void payInFull(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    std::int64_t transactionId, const std::string &method, const std::string &now);

// One installment, above zero and not above what remains. Returns the payment's id.
std::int64_t addInstallment(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    std::int64_t transactionId, Cents amount, const std::string &method, const std::string &now);

// Restores the stock and leaves the transaction out of every list but the cancelled one.
void cancelTransaction(
    QSqlDatabase &db, std::int64_t shopId, std::int64_t transactionId, const std::string &now);

void setTransactionCustomer(QSqlDatabase &db, std::int64_t shopId, std::int64_t transactionId,
    std::int64_t customerId, const std::string &now);

} // namespace tamsel
