/*
 * Keeps the sale being entered as an immutable value: each operation returns a new CartState and
 * leaves the old one as it was. Lines are found by product id; addItem, removeItem and the update
 * methods change the first line with that id, while deleteItem removes every one. Operations that
 * change lines go through withLines, which resets totalAmountToPaid to the new total and so drops
 * any amount typed before; updateAmountToPaid and setIsPaid leave the lines alone.
 * loadFromTransaction rebuilds the lines from stored JSON, and toSaleDetails writes them in the
 * server's field names.
 */
#include "models/cart_state.h"

#include "core/text_forms.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

// The index of the first line of the product, or -1.
qsizetype lineOf(const QList<CartItem> &items, qint64 id)
{
    const auto it = std::find_if(
        items.cbegin(), items.cend(), [id](const CartItem &item) { return item.id == id; });
    return it == items.cend() ? -1 : qsizetype(it - items.cbegin());
}

// The cart with these lines and the amount to pay reset to their total.
CartState withLines(const CartState &cart, QList<CartItem> items)
{
    CartState next = cart.copyWith(std::move(items));
    next.totalAmountToPaid = next.totalAmount();
    return next;
}

// A number of a stored line: a JSON number as it is, a text read as a decimal number; anything
// else, or a text that is not a number, does not read.
std::optional<double> numberOf(const nlohmann::json &line, const char *key)
{
    const auto it = line.find(key);
    if (it == line.end())
        return std::nullopt;
    if (it->is_number())
        return it->get<double>();
    // "2.5" reads as 2.5; "2,5" does not, and the caller's default applies.
    if (it->is_string())
        return TextForms::tryParseDecimal(QString::fromStdString(it->get<std::string>()));
    return std::nullopt;
}

CartItem itemOf(const nlohmann::json &line)
{
    // A line that is not an object reads as an empty one: id 0, no name, quantity 1 and zero
    // prices.
    static const nlohmann::json noLine = nlohmann::json::object();
    const nlohmann::json &record = line.is_object() ? line : noLine;
    CartItem item;
    if (const auto id = record.find("id"); id != record.end() && id->is_number_integer()) {
        // An unsigned id above the largest qint64 becomes 0; a non-integer id such as 3.5 or "3"
        // also leaves 0.
        const bool fits = !id->is_number_unsigned()
            || id->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max());
        item.id = fits ? id->get<qint64>() : 0;
    }
    if (const auto name = record.find("name"); name != record.end() && name->is_string())
        item.name = QString::fromStdString(name->get<std::string>());
    item.quantity = numberOf(record, "quantity").value_or(1.0);
    item.unitPrice = numberOf(record, "unitPrice").value_or(0.0);
    item.purchasePrice = numberOf(record, "purchasePrice").value_or(0.0);
    return item;
}

} // namespace

double CartState::totalAmount() const
{
    double total = 0.0;
    // An empty cart totals 0.
    for (const CartItem &item : items)
        total += item.total();
    return total;
}

CartState CartState::copyWith(std::optional<QList<CartItem>> newItems,
    std::optional<bool> newIsPaid, std::optional<double> newTotalAmountToPaid) const
{
    CartState copy = *this;
    if (newItems)
        copy.items = std::move(*newItems);
    copy.isPaid = newIsPaid.value_or(isPaid);
    copy.totalAmountToPaid = newTotalAmountToPaid.value_or(totalAmountToPaid);
    return copy;
}

CartState CartState::addItem(
    qint64 id, const QString &name, double purchasePrice, double unitPrice) const
{
    QList<CartItem> next = items;
    const qsizetype line = lineOf(next, id);
    // A product already in the cart gets one more unit and keeps its own name and prices; those
    // passed in are used only for a new line.
    if (line >= 0)
        next[line] = next[line].copyWith(next[line].quantity + 1);
    else
        next.append(CartItem { id, name, purchasePrice, 1.0, unitPrice });
    return withLines(*this, std::move(next));
}

CartState CartState::removeItem(qint64 id) const
{
    const qsizetype line = lineOf(items, id);
    // An unknown id leaves the cart as it is, amount to pay included.
    if (line < 0)
        return *this;
    QList<CartItem> next = items;
    // Fractional quantities step down by one too: 1.5 becomes 0.5, and the next call removes the
    // line since 0.5 is not above 1.
    if (next[line].quantity > 1)
        next[line] = next[line].copyWith(next[line].quantity - 1);
    else
        next.removeAt(line);
    return withLines(*this, std::move(next));
}

CartState CartState::deleteItem(qint64 id) const
{
    QList<CartItem> next = items;
    // Even when no line has the id, the amount to pay is reset to the total.
    next.removeIf([id](const CartItem &item) { return item.id == id; });
    return withLines(*this, std::move(next));
}

CartState CartState::updateQuantity(qint64 id, double quantity) const
{
    // A zero or negative quantity removes the line rather than keeping it.
    if (quantity <= 0)
        return deleteItem(id);
    const qsizetype line = lineOf(items, id);
    if (line < 0)
        return *this;
    QList<CartItem> next = items;
    next[line] = next[line].copyWith(quantity);
    return withLines(*this, std::move(next));
}

CartState CartState::updateUnitPrice(qint64 id, double price) const
{
    const qsizetype line = lineOf(items, id);
    if (line < 0)
        return *this;
    QList<CartItem> next = items;
    next[line] = next[line].copyWith(std::nullopt, price);
    return withLines(*this, std::move(next));
}

CartState CartState::updateAmountToPaid(double amount) const
{
    return copyWith(std::nullopt, std::nullopt, amount);
}

CartState CartState::setIsPaid(bool paid) const
{
    return copyWith(std::nullopt, paid);
}

CartState CartState::loadFromTransaction(const nlohmann::json &lines) const
{
    QList<CartItem> loaded;
    if (lines.is_array()) {
        loaded.reserve(qsizetype(lines.size()));
        for (const nlohmann::json &line : lines)
            loaded.append(itemOf(line));
    }
    // A non-array value loads an empty cart; the loaded cart is always unpaid and its amount to
    // pay equals its total.
    CartState next = withLines(*this, std::move(loaded));
    next.isPaid = false;
    return next;
}

nlohmann::ordered_json CartState::toSaleDetails() const
{
    nlohmann::ordered_json details = nlohmann::ordered_json::array();
    for (const CartItem &item : items) {
        nlohmann::ordered_json line;
        // ordered_json keeps the keys in this order in the output; an empty cart writes an empty
        // array.
        line["product_id"] = item.id;
        line["quantity"] = item.quantity;
        line["unit_price"] = item.unitPrice;
        line["purchase_price"] = item.purchasePrice;
        details.push_back(std::move(line));
    }
    return details;
}
