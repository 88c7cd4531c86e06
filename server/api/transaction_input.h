#pragma once

// Reading the product lines ("details") of a sale or purchase request.

#include "db/transaction_writer.h"
#include "http/input.h"

#include <vector>

namespace tamsel
{

// Each line: "product_id", "quantity" (> 0), "unit_price", and optionally "purchase_price".
std::vector<LineInput> readLines(const Input &in);

} // namespace tamsel
