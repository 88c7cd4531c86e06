/*
 * Derives one transaction from the paged list. SingleTransactionHolder reruns transactionWithId
 * whenever transactionProvider changes, and singleTransactionProvider hands out a watched holder
 * for each id.
 */
#include "providers/single_transaction_provider.h"

#include "providers/transaction_provider.h"

#include <algorithm>

namespace
{

std::optional<Transaction> transactionWithId(const TransactionNotifier &list, qint64 id)
{
    const QList<Transaction> &rows = list.state().transactions;
    const auto found = std::find_if(rows.cbegin(), rows.cend(),
        [id](const Transaction &transaction) { return transaction.id == id; });
    // An id not on the loaded pages gives nothing, never a failure.
    if (found == rows.cend())
        return std::nullopt;
    return *found;
}

} // namespace

SingleTransactionHolder::SingleTransactionHolder(ProviderScope &scope, const qint64 &transactionId)
    : DerivedHolder<std::optional<Transaction>>(
        [&list = transactionProvider(scope), transactionId] {
            // The lambda keeps a reference to the list holder. The second argument names that
            // holder as the dependency whose changes rerun the lambda.
            return transactionWithId(list, transactionId);
        },
        { &transactionProvider(scope) })
    , m_transactionId(transactionId)
{
}

WatchHandle<SingleTransactionHolder> singleTransactionProvider(
    ProviderScope &scope, qint64 transactionId)
{
    return scope.watch<SingleTransactionHolder>(transactionId);
}
