/*
 * Reads a User from a JSON object with every field optional, and makes edited copies in which only
 * the given values replace the current ones.
 */
#include "models/user.h"

#include "core/json_read.h"

using namespace JsonRead;

User User::fromJson(const nlohmann::json &json)
{
    requireObject(json, "utilisateur");
    User user;
    user.id = optInt(json, "id");
    user.username = optText(json, "username");
    user.email = optText(json, "email");
    user.telephone = optText(json, "telephone");
    user.name = optText(json, "name");
    user.image = optText(json, "image");
    return user;
}

User User::copyWith(std::optional<QString> fullName, std::optional<QString> phoneNumber) const
{
    User copy = *this;
    // An empty optional keeps the copied value, while a given empty text still replaces it.
    if (fullName)
        copy.name = std::move(fullName);
    if (phoneNumber)
        copy.telephone = std::move(phoneNumber);
    return copy;
}
