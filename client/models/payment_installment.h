#pragma once

// One payment received on a transaction.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct PaymentInstallment {
    std::optional<qint64> id;
    QString amountPaid = QStringLiteral("null"); // as the server wrote it

    // Reads "id" and "amount_paid"; "payment_date" and "payment_method" must be text or null and
    // are not kept. Throws JsonReadError on a value of the wrong type.
    static PaymentInstallment fromJson(const nlohmann::json &json);

    // The amount read leniently: an unreadable text, "null" included, counts as 0.
    double amount() const;

    friend bool operator==(const PaymentInstallment &, const PaymentInstallment &) = default;
};
