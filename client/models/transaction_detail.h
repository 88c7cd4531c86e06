#pragma once

// One product line of a transaction. Amounts are kept as the server wrote them; the quantity is
// a text too ("2", "1.50"), which the server must send as a string.

#include "models/product.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct TransactionDetail {
    std::optional<qint64> id;
    std::optional<qint64> transactionId;
    std::optional<QString> quantity;
    QString unitPrice = QStringLiteral("null");
    QString purchasePrice = QStringLiteral("null");
    std::optional<Product> product;

    // Throws JsonReadError on a value of the wrong type, a numeric "quantity" included.
    static TransactionDetail fromJson(const nlohmann::json &json);
    // "id", "sale_id" (the transaction id), "quantity", "price" (the unit price text) and
    // "product" (its map form or null); the purchase price is not written.
    nlohmann::ordered_json toJson() const;

    // The quantity read leniently; absent or unreadable counts as 0.
    double quantityValue() const;
    // The unit price read leniently; unreadable ("null" included) counts as 0.
    double unitPriceValue() const;
    // quantity × unit price.
    double lineTotal() const;

    friend bool operator==(const TransactionDetail &, const TransactionDetail &) = default;
};
