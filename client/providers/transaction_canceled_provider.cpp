#include "providers/transaction_canceled_provider.h"

#include "core/provider_scope.h"

// Returns the scope's TransactionCanceledNotifier through scope.holder, which creates it on first
// read.
TransactionCanceledNotifier &transactionCanceledProvider(ProviderScope &scope)
{
    return scope.holder<TransactionCanceledNotifier>();
}
