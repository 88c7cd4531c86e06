#pragma once

// The customers' holder, created (and loading) on first read, kept as long as the scope.

#include "providers/notifiers/customer_notifier.h"

class ProviderScope;

CustomerNotifier &customerProvider(ProviderScope &scope);
