#pragma once

// The shop's cancelled transactions. Created on first read, kept until the application ends;
// reloaded only when the user pulls the list down (cancelling does not reload it).

#include "models/transaction.h"
#include "providers/notifiers/fetched_value_holder.h"

#include <QCoro/QCoroTask>
#include <QList>

class ProviderScope;

class TransactionCanceledNotifier : public FetchedValueHolder<QList<Transaction>>
{
public:
    // Starts getAlTransactionsCanceled at once.
    explicit TransactionCanceledNotifier(ProviderScope &scope);

    // Loading (the previous list is not kept), then ready with the list or failed with the error
    // text.
    QCoro::Task<> getAlTransactionsCanceled();
};
