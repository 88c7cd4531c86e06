#pragma once

// The shop's whole catalogue, in the server's order, for every screen that lists or picks
// products. Created on first read, kept until the application ends, never reset at sign-out.

#include "models/product.h"
#include "providers/notifiers/fetched_value_holder.h"

#include <QCoro/QCoroTask>
#include <QList>

class ProviderScope;

class ProductNotifier : public FetchedValueHolder<QList<Product>>
{
public:
    // Starts getAllProducts at once.
    explicit ProductNotifier(ProviderScope &scope);

    // Loading (the previous list is not kept), then ready with the catalogue or failed with the
    // error text. Ends when the state is set; callers may await it or not.
    QCoro::Task<> getAllProducts();
};
