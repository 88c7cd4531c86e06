#include "providers/transaction_unpaid_provider.h"

#include "core/provider_scope.h"

// Returns the scope's TransactionUnpaidNotifier through scope.holder, which creates it on first
// read.
TransactionUnpaidNotifier &transactionUnpaidProvider(ProviderScope &scope)
{
    return scope.holder<TransactionUnpaidNotifier>();
}
