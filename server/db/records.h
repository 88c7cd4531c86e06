/*
 * Plain value structs, one per table the server reads. Each holds column values in standard types,
 * plus slots for linked records that the loaders fill in afterwards, such as a transaction's
 * lines, payments and customer, or an operation's account. The only behaviour they carry is
 * TransactionRecord::net().
 */
#pragma once

// The shop's records as read from the database, before they are written out as JSON.
// Amounts are centimes, quantities thousandths, times the stored UTC texts.

#include "domain/money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tamsel
{

struct RoleRecord {
    std::int64_t id = 0;
    std::string name;
    std::optional<std::string> description;
};

struct ShopCategoryRecord {
    std::int64_t id = 0;
    std::string name;
    std::optional<std::string> description;
};

struct ShopRecord {
    std::int64_t id = 0;
    std::string name;
    std::optional<std::string> description;
    std::string slug;
    std::optional<std::string> telephone;
    std::optional<std::string> email;
    std::optional<std::string> address;
    std::optional<std::string> logo; // file name in the "logos" folder
    std::optional<std::string> cachet;
    std::optional<ShopCategoryRecord> category;
};

struct UserRecord {
    std::int64_t id = 0;
    std::int64_t shopId = 0;
    std::string username;
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> telephone;
    std::optional<std::string> image;
    // Mirrors is_active, which the table defaults to 1.
    bool active = true;
};

struct CategoryRecord {
    std::int64_t id = 0;
    std::int64_t shopId = 0;
    std::string name;
    std::optional<std::string> description;
};

struct ImageRecord {
    std::int64_t id = 0;
    std::int64_t productId = 0;
    std::string fileName;
    std::string mediaType;
    bool primary = false;
};

struct ProductRecord {
    std::int64_t id = 0;
    std::int64_t shopId = 0;
    std::optional<std::int64_t> categoryId;
    std::string name;
    std::optional<std::string> description;
    std::string slug;
    std::string type; // "product" or "service"
    std::optional<Cents> salePrice;
    std::optional<Cents> purchasePrice;
    // Thousandths of a unit: 2500 means two and a half.
    Milli stock = 0;
    std::string createdAt;
    std::string updatedAt;
    // The linked category record, held apart from the raw categoryId column.
    std::optional<CategoryRecord> category;
    std::vector<ImageRecord> images;
};

struct CustomerRecord {
    std::int64_t id = 0;
    std::int64_t shopId = 0;
    std::string name;
    std::optional<std::string> telephone;
    std::optional<std::string> city;
    std::optional<std::string> address;
};

struct PaymentRecord {
    std::int64_t id = 0;
    std::int64_t transactionId = 0;
    Cents amount = 0;
    std::optional<std::string> method;
    std::string date;
};

struct DetailRecord {
    std::int64_t id = 0;
    std::int64_t transactionId = 0;
    std::int64_t productId = 0;
    Milli quantity = 0;
    Cents unitPrice = 0;
    // The line's own purchase_price column, read separately from the product's purchasePrice.
    Cents purchasePrice = 0;
    // Filled by loadTransactions when the line's product is found.
    std::optional<ProductRecord> product;
};

struct TransactionRecord {
    std::int64_t id = 0;
    std::int64_t shopId = 0;
    std::optional<std::int64_t> userId;
    std::optional<std::int64_t> clientId;
    std::string type; // "sale" or "purchase"
    Cents total = 0;
    Cents discount = 0;
    // cost_amount; transactionTotals subtracts it from a sale's net to get profit.
    Cents cost = 0;
    Cents paid = 0;
    std::string paymentStatus;
    // Set once cancelled; the active and unpaid filters require it to be empty.
    std::optional<std::string> canceledAt;
    std::string createdAt;
    std::string updatedAt;
    // Filled by loadTransactions from clientId when that customer is found.
    std::optional<CustomerRecord> customer;
    std::vector<DetailRecord> details;
    std::vector<PaymentRecord> payments;

    // Amount after discount: a total of 150000 with a discount of 10000 gives 140000 centimes, the
    // same total_amount - discount that transactionTotals sums.
    Cents net() const { return total - discount; }
};

struct ProviderRecord {
    std::int64_t id = 0;
    std::int64_t shopId = 0;
    std::string name;
    std::optional<std::string> code;
    // Set from the opening balance when the account is created; recording and cancelling
    // operations move only currentBalance.
    Cents initialBalance = 0;
    Cents currentBalance = 0;
};

struct MobileMoneyRecord {
    std::int64_t id = 0;
    std::int64_t shopId = 0;
    std::int64_t providerId = 0;
    std::optional<std::int64_t> userId;
    std::string type;
    Cents amount = 0;
    Cents commission = 0;
    // The account balance just after this operation, as worked out by recordOperation.
    Cents balanceAfter = 0;
    std::optional<std::string> code;
    std::optional<std::string> phone;
    std::optional<std::string> canceledAt;
    std::string createdAt;
    // Filled by loadOperations and findOperation when the account belongs to the same shop.
    std::optional<ProviderRecord> provider;
};

} // namespace tamsel
