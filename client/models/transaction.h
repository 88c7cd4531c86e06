#pragma once

// One recorded sale or purchase of the shop, with its lines, its customer and the payments
// received on it. Amounts are kept as the server wrote them; the amount methods below read them
// the one way every screen and the receipt count them (unreadable texts, "null" included, as 0).

#include "models/customer.h"
#include "models/payment_installment.h"
#include "models/transaction_detail.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct Transaction {
    std::optional<qint64> id;
    std::optional<qint64> userId; // who recorded it
    std::optional<qint64> shopId;
    QString totalAmount = QStringLiteral("null"); // gross, before the discount
    QString discount = QStringLiteral("0.0"); // "0.0" when the server sends none
    std::optional<QString> createdAt; // ISO 8601
    std::optional<QString> paymentStatus; // "paid", "partial" or "pending"
    std::optional<QString> type; // "sale"; anything else is a purchase
    std::optional<Customer> customer;
    QList<TransactionDetail> details;
    QList<PaymentInstallment> payments;

    // Throws JsonReadError when any key, nested ones included, holds a value of the wrong type.
    static Transaction fromJson(const nlohmann::json &json);
    // "id", "user_id", "shop_id", "total_amount", "created_at", "details" (the lines' map
    // forms). No discount, status, type, customer or payments.
    nlohmann::ordered_json toJson() const;

    bool isSale() const { return type == QLatin1String("sale"); }
    // "pending" (nothing paid yet) or "partial": the statuses that still have money due.
    bool isOpen() const;

    double grossAmount() const;
    double discountAmount() const;
    // gross − discount: the amount shown for the transaction and "Net à payer".
    double netAmount() const;
    // The sum of every payment received, in list order.
    double paymentsTotal() const;
    // What the detail screen counts as already paid: the payments for a transaction still
    // open, 0 for any other status.
    double paidAmount() const;
    // net − paidAmount(): "Reste à payer".
    double remainingAmount() const;

    // createdAt read as ISO 8601, as it is held (no time-zone conversion).
    std::optional<QDateTime> createdAtTime() const;

    friend bool operator==(const Transaction &, const Transaction &) = default;
};
