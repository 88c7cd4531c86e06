#pragma once

// The JSON forms of the records, with the keys and value types the client reads: amounts as
// decimal texts ("150.00"), quantities as texts ("2.00"), stock as a whole number, ids as
// numbers, times as local ISO 8601 texts, picture paths relative to the server's address.

#include "db/records.h"

#include <nlohmann/json.hpp>

namespace tamsel
{

nlohmann::json roleJson(const RoleRecord &role);
nlohmann::json shopJson(const ShopRecord &shop);
nlohmann::json userJson(const UserRecord &user);
nlohmann::json categoryJson(const CategoryRecord &category);
nlohmann::json imageJson(const ImageRecord &image);
nlohmann::json productJson(const ProductRecord &product);
nlohmann::json customerJson(const CustomerRecord &customer);
nlohmann::json paymentJson(const PaymentRecord &payment);
nlohmann::json transactionJson(const TransactionRecord &transaction);
nlohmann::json providerJson(const ProviderRecord &provider);
nlohmann::json mobileMoneyJson(const MobileMoneyRecord &operation);

nlohmann::json optionalText(const std::optional<std::string> &text);
nlohmann::json optionalAmount(const std::optional<Cents> &amount);

} // namespace tamsel
