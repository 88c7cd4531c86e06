/*
 * Turns the request's "details" array into LineInput values. It asks Input for a list of at most
 * 500 objects, then reads each element through a child Input named by its index path, for example
 * "details.3" for the fourth line. Product, quantity and unit price are required on every line,
 * while purchase price may be absent.
 */
#include "api/transaction_input.h"

namespace tamsel
{

namespace
{
constexpr std::size_t kMaxLines = 500;
}

std::vector<LineInput> readLines(const Input &in)
{
    const nlohmann::json &details = in.requiredObjectList("details", "produits", kMaxLines);
    std::vector<LineInput> lines;
    lines.reserve(details.size());
    for (std::size_t i = 0; i < details.size(); ++i) {
        const Input line = Input::object(details[i], "details." + std::to_string(i));
        LineInput parsed;
        parsed.productId = line.requiredId("product_id", "produit");
        parsed.quantity = line.requiredQuantity("quantity", "quantité");
        parsed.unitPrice = line.requiredAmount("unit_price", "prix unitaire");
        parsed.purchasePrice = line.optAmount("purchase_price", "prix d'achat");
        lines.push_back(parsed);
    }
    return lines;
}

} // namespace tamsel
