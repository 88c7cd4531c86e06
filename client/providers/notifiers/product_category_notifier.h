#pragma once

// The shop's product categories, in the server's order. Created on first read, kept until the
// application ends.

#include "models/product_category.h"
#include "providers/notifiers/fetched_value_holder.h"

#include <QCoro/QCoroTask>
#include <QList>

class ProviderScope;

class ProdutCategoryNotifier : public FetchedValueHolder<QList<ProductCategory>>
{
public:
    // Starts getAllCategories at once.
    explicit ProdutCategoryNotifier(ProviderScope &scope);

    // Loading (the previous list is not kept), then ready with the categories or failed with the
    // error text.
    QCoro::Task<> getAllCategories();
};
