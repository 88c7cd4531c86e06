#pragma once

// The holder of the user's shop, created (and loading) on first read, kept as long as the scope.

#include "providers/notifiers/shop_notifier.h"

class ProviderScope;

ShopNotifier &shopProvider(ProviderScope &scope);
