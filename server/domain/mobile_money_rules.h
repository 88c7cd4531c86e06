#pragma once

// How each mobile-money operation moves the electronic money of the shop's operator account.
//
// A customer's deposit is sent from the shop's float (it goes down); a withdrawal comes into it
// (it goes up); recharging the agent account adds e-money, discharging it takes e-money out.
// The commission is the shop's earning and does not touch the e-money balance.

#include "domain/money.h"

#include <optional>
#include <string>

namespace tamsel
{

// +1 or -1 for a known operation code, nothing for an unknown one.
std::optional<int> balanceDirection(const std::string &operationCode);

} // namespace tamsel
