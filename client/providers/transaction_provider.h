#pragma once

// The paged transaction list's holder, created (and loading today's transactions) on first read,
// kept as long as the scope.

#include "providers/notifiers/transaction_notifier.h"

class ProviderScope;

TransactionNotifier &transactionProvider(ProviderScope &scope);
