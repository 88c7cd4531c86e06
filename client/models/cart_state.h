#pragma once

// The sale being entered: its lines, whether it is marked as paid, and the amount the customer
// is to pay (the total less any discount).
//
// A CartState never changes: every operation returns the new cart, which CartNotifier then
// holds in place of the old one. Nothing rounds. The amount rule: every operation that changes
// the lines sets totalAmountToPaid back to the new total, so a discount typed earlier is
// dropped when the lines change.

#include "models/cart_item.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct CartState {
    QList<CartItem> items; // in the order the lines were first added
    bool isPaid = true; // the "Payée" switch
    double totalAmountToPaid = 0.0;

    // A default-built CartState is the empty cart: no lines, paid, nothing to pay.

    bool isEmpty() const { return items.isEmpty(); }
    // The sum of quantity × unit price over the lines, in list order.
    double totalAmount() const;
    // The number of lines, not of units.
    qsizetype itemCount() const { return items.size(); }

    [[nodiscard]] CartState copyWith(std::optional<QList<CartItem>> newItems = std::nullopt,
        std::optional<bool> newIsPaid = std::nullopt,
        std::optional<double> newTotalAmountToPaid = std::nullopt) const;

    // One more unit of the product when it has a line (its current unit price stays and the
    // given prices are ignored); otherwise a new line of quantity 1 at the given prices.
    [[nodiscard]] CartState addItem(
        qint64 id, const QString &name, double purchasePrice, double unitPrice) const;
    // One unit less on the first line of the product, which goes when it had 1 or less. A
    // product without line changes nothing, not even the amount to pay.
    [[nodiscard]] CartState removeItem(qint64 id) const;
    // Every line of the product goes; the amount to pay is reset even when there was none.
    [[nodiscard]] CartState deleteItem(qint64 id) const;
    // 0 or less acts as deleteItem; otherwise the first line of the product takes the quantity.
    [[nodiscard]] CartState updateQuantity(qint64 id, double quantity) const;
    // The first line of the product takes the price, whatever its value.
    [[nodiscard]] CartState updateUnitPrice(qint64 id, double price) const;
    // The amount to pay, unbounded (it may exceed the total or be negative); lines stay.
    [[nodiscard]] CartState updateAmountToPaid(double amount) const;
    [[nodiscard]] CartState setIsPaid(bool paid) const;
    // The empty cart, marked as paid again.
    [[nodiscard]] CartState clear() const { return CartState(); }

    // The lines of a stored sale, to change it. lines is a list of objects with "id" (integer),
    // "name" (text), "quantity", "unitPrice" and "purchasePrice" (numbers or texts of numbers).
    // A quantity that does not read counts as 1, a price as 0; a line without an integer id
    // keeps id 0 and one without a name an empty name, so that no line of the sale is lost.
    // The new cart is not marked as paid and is to pay in full.
    [[nodiscard]] CartState loadFromTransaction(const nlohmann::json &lines) const;

    // The "details" of the create and update requests: one object per line, in cart order, with
    // "product_id", "quantity", "unit_price" and "purchase_price" as JSON numbers.
    nlohmann::ordered_json toSaleDetails() const;

    friend bool operator==(const CartState &, const CartState &) = default;
};
