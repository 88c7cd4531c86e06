#pragma once

// The sale being entered, shared by the sale screen and the home screen's cart button. It lives
// for the whole run, so a sale in progress survives leaving the sale screen and signing out.
// Every operation replaces the CartState as a whole (see CartState for the rules) and tells the
// readers.

#include "core/state_holder.h"
#include "models/cart_state.h"

#include <QString>

#include <nlohmann/json.hpp>

class CartNotifier : public StateHolder<CartState>
{
public:
    // The empty cart, marked as paid.
    CartNotifier() = default;

    void addItem(qint64 id, const QString &name, double purchasePrice, double unitPrice);
    void removeItem(qint64 id);
    void deleteItem(qint64 id);
    void updateQuantity(qint64 id, double quantity);
    void updateUnitPrice(qint64 id, double price);
    void updateAmountToPaid(double amount);
    void setIsPaid(bool paid);
    void clear();
    // lines: the objects of CartState::loadFromTransaction.
    void loadFromTransaction(const nlohmann::json &lines);

    // The "details" of the create and update requests; the cart is not changed.
    nlohmann::ordered_json toSaleDetails() const { return state().toSaleDetails(); }
};
