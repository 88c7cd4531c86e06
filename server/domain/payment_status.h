#pragma once

// The payment status of a sale or purchase, decided from amounts only.

#include "domain/money.h"

#include <string>

namespace tamsel
{

// "paid" when what was paid covers the net amount (total − discount), "pending" when nothing was
// paid, "partial" otherwise. A net of zero (everything given away) is "paid".
std::string paymentStatus(Cents net, Cents paid);

} // namespace tamsel
