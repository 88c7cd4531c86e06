#pragma once

// The unpaid list's holder, created (and loading) on first read, kept as long as the scope.

#include "providers/notifiers/transaction_unpaid_notifier.h"

class ProviderScope;

TransactionUnpaidNotifier &transactionUnpaidProvider(ProviderScope &scope);
