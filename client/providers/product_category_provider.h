#pragma once

// The categories' holder, created (and loading) on first read, kept as long as the scope.

#include "providers/notifiers/product_category_notifier.h"

class ProviderScope;

ProdutCategoryNotifier &productCategoryProvider(ProviderScope &scope);
