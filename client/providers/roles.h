#pragma once

// The one access rule of the application: whether the user holds a profile in the shop. Screens
// ask it with the list of userRolesProvider, which stays empty until the shop is loaded, so a user
// whose shop could not be loaded sees no manager control.

#include "models/role.h"

#include <QList>
#include <QString>

namespace Profiles
{
// The manager's profile: stock tools, credit sales, cancelled transactions, the shop's settings.
inline QString manager()
{
    return QStringLiteral("Gestionnaire");
}
// The cashier's profile.
inline QString cashier()
{
    return QStringLiteral("Caissier");
}
} // namespace Profiles

// True when at least one role's name equals profile, both lower-cased; false for an empty list
// and for roles without a name.
bool hasRole(const QList<Role> &roles, const QString &profile);
