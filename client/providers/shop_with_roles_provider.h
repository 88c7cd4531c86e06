#pragma once

// The holder of the user's shop and roles, created (and loading) on first read, kept as long as
// the scope.

#include "providers/notifiers/shop_with_roles_notifier.h"

class ProviderScope;

ShopWithRolesNotifier &shopWithRolesProvider(ProviderScope &scope);
