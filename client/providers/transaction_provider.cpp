#include "providers/transaction_provider.h"

#include "core/provider_scope.h"

// Returns the scope's TransactionNotifier through scope.holder, which creates it on first read.
TransactionNotifier &transactionProvider(ProviderScope &scope)
{
    return scope.holder<TransactionNotifier>();
}
