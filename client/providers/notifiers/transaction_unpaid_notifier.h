#pragma once

// The shop's unpaid transactions (the "Impayés" list). Created on first read, kept until the
// application ends; reloaded by the screens after a sale, a payment or a cancellation.

#include "models/transaction.h"
#include "providers/notifiers/fetched_value_holder.h"

#include <QCoro/QCoroTask>
#include <QList>

class ProviderScope;

class TransactionUnpaidNotifier : public FetchedValueHolder<QList<Transaction>>
{
public:
    // Starts getAlTransactionsUnpaid at once.
    explicit TransactionUnpaidNotifier(ProviderScope &scope);

    // Loading (the previous list is not kept), then ready with the list or failed with the error
    // text.
    QCoro::Task<> getAlTransactionsUnpaid();
};
