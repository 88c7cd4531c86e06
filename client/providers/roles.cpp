/*
 * Checks a role list for a profile name, ignoring case and skipping roles without a name.
 */
#include "providers/roles.h"

#include <algorithm>

bool hasRole(const QList<Role> &roles, const QString &profile)
{
    const QString wanted = profile.toLower();
    return std::any_of(roles.cbegin(), roles.cend(),
        [&wanted](const Role &role) { return role.name && role.name->toLower() == wanted; });
}
