#pragma once

// One transaction of the loaded list, for its detail screen: the first transaction of
// transactionProvider's rows with that id, or nothing when it is not on the loaded pages (never a
// failure). Computed again each time the list changes, so the detail screen follows every reload.

#include "core/derived_holder.h"
#include "core/provider_scope.h"
#include "models/transaction.h"

#include <optional>

class SingleTransactionHolder : public DerivedHolder<std::optional<Transaction>>
{
public:
    // Reads (and so creates) transactionProvider.
    SingleTransactionHolder(ProviderScope &scope, const qint64 &transactionId);

    qint64 transactionId() const { return m_transactionId; }

private:
    qint64 m_transactionId;
};

// One holder per transaction id, created on first read and kept while a handle to it exists (a
// detail screen keeps its handle while it is shown); reading it again afterwards builds it again
// from the current list.
WatchHandle<SingleTransactionHolder> singleTransactionProvider(
    ProviderScope &scope, qint64 transactionId);
