#pragma once

// The one cart of the application, created empty on first read, kept as long as the scope.

#include "providers/notifiers/cart_notifier.h"

class ProviderScope;

CartNotifier &cartProvider(ProviderScope &scope);
