/*
 * Reads a role's id, name and description from the server's object and writes the same three keys
 * back out in that order.
 */
#include "models/role.h"

#include "core/json_read.h"
#include "models/map_form.h"

using namespace JsonRead;

Role Role::fromJson(const nlohmann::json &json)
{
    requireObject(json, "rôle");
    Role record;
    record.id = optInt(json, "id");
    record.name = optText(json, "name");
    record.description = optText(json, "description");
    return record;
}

nlohmann::ordered_json Role::toJson() const
{
    MapForm::Map map;
    map["id"] = MapForm::value(id);
    map["name"] = MapForm::value(name);
    map["description"] = MapForm::value(description);
    return map;
}
