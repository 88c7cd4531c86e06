#pragma once

// The shop's customers, in the server's order, for the customer list and picker. Created on first
// read, kept until the application ends.

#include "models/customer.h"
#include "providers/notifiers/fetched_value_holder.h"

#include <QCoro/QCoroTask>
#include <QList>

class ProviderScope;

class CustomerNotifier : public FetchedValueHolder<QList<Customer>>
{
public:
    // Starts getAllCustomers at once.
    explicit CustomerNotifier(ProviderScope &scope);

    // Loading, then ready with the customers or failed with the error text.
    QCoro::Task<> getAllCustomers();
};
