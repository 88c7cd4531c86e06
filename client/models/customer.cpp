/*
 * Builds a Customer from a customer object, keeping id, name and telephone and only type-checking
 * shop_id, city and address.
 */
#include "models/customer.h"

#include "core/json_read.h"

using namespace JsonRead;

Customer Customer::fromJson(const nlohmann::json &json)
{
    requireObject(json, "client");
    Customer customer;
    customer.id = optInt(json, "id");
    (void)optInt(json, "shop_id");
    customer.name = optText(json, "name");
    customer.telephone = optText(json, "telephone");
    (void)optText(json, "city");
    (void)optText(json, "address");
    return customer;
}
