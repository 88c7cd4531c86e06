#pragma once

// The catalogue's holder, created (and loading) on first read, kept as long as the scope.

#include "providers/notifiers/product_notifier.h"

class ProviderScope;

ProductNotifier &productProvider(ProviderScope &scope);
