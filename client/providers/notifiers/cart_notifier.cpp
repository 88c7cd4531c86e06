/*
 * Each operation takes the current CartState, asks it for a changed copy and installs that copy
 * with setState. The notifier never edits the cart in place, so every rule on items, quantities,
 * prices and payment stays in CartState, and readers always receive a whole new state.
 */
#include "providers/notifiers/cart_notifier.h"

void CartNotifier::addItem(qint64 id, const QString &name, double purchasePrice, double unitPrice)
{
    setState(state().addItem(id, name, purchasePrice, unitPrice));
}

void CartNotifier::removeItem(qint64 id)
{
    setState(state().removeItem(id));
}

void CartNotifier::deleteItem(qint64 id)
{
    setState(state().deleteItem(id));
}

void CartNotifier::updateQuantity(qint64 id, double quantity)
{
    setState(state().updateQuantity(id, quantity));
}

void CartNotifier::updateUnitPrice(qint64 id, double price)
{
    setState(state().updateUnitPrice(id, price));
}

void CartNotifier::updateAmountToPaid(double amount)
{
    setState(state().updateAmountToPaid(amount));
}

void CartNotifier::setIsPaid(bool paid)
{
    setState(state().setIsPaid(paid));
}

void CartNotifier::clear()
{
    setState(state().clear());
}

void CartNotifier::loadFromTransaction(const nlohmann::json &lines)
{
    setState(state().loadFromTransaction(lines));
}
