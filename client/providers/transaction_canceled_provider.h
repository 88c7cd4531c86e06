#pragma once

// The cancelled list's holder, created (and loading) on first read, kept as long as the scope.

#include "providers/notifiers/transaction_canceled_notifier.h"

class ProviderScope;

TransactionCanceledNotifier &transactionCanceledProvider(ProviderScope &scope);
