#pragma once

// The user's profiles in the shop, taken from shopWithRolesProvider: its roles when it is ready
// with a shop, an empty list while it loads, when it failed or when it holds nothing. Computed
// again each time that holder changes, so every manager-only control stays hidden until the
// shop is loaded. Ask it with hasRole (providers/roles.h).

#include "core/derived_holder.h"
#include "models/role.h"

#include <QList>

class ProviderScope;

class UserRolesHolder : public DerivedHolder<QList<Role>>
{
public:
    // Reads (and so creates and loads) shopWithRolesProvider.
    explicit UserRolesHolder(ProviderScope &scope);
};

// Created on first read, kept as long as the scope.
UserRolesHolder &userRolesProvider(ProviderScope &scope);
