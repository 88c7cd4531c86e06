#pragma once

// One line of the sale being entered: a product, how much of it is sold and at what unit price.

#include <QString>

#include <optional>

struct CartItem {
    qint64 id = 0; // the product's id; identifies the line
    QString name;
    double purchasePrice = 0.0; // the product's purchase price when the line was created
    double quantity = 0.0; // may be fractional (0.5, 0.25)
    double unitPrice = 0.0; // editable on the line

    double total() const { return quantity * unitPrice; }

    // The same line with a new quantity and/or unit price.
    CartItem copyWith(std::optional<double> newQuantity = std::nullopt,
        std::optional<double> newUnitPrice = std::nullopt) const
    {
        CartItem copy = *this;
        copy.quantity = newQuantity.value_or(quantity);
        copy.unitPrice = newUnitPrice.value_or(unitPrice);
        return copy;
    }

    friend bool operator==(const CartItem &, const CartItem &) = default;
};
