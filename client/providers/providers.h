#pragma once

// Every access point to the application's state holders. Each is a free function taking the
// ProviderScope (productProvider(scope), singleTransactionProvider(scope, id)...) rather than a
// member of ProviderScope: the scope stays a closed, generic owner of holders, and a holder file
// is added without touching the core.

#include "providers/cart_provider.h"
#include "providers/customer_provider.h"
#include "providers/product_category_provider.h"
#include "providers/product_provider.h"
#include "providers/roles.h"
#include "providers/shop_provider.h"
#include "providers/shop_with_roles_provider.h"
#include "providers/single_transaction_provider.h"
#include "providers/transaction_canceled_provider.h"
#include "providers/transaction_provider.h"
#include "providers/transaction_unpaid_provider.h"
#include "providers/user_provider.h"
#include "providers/user_roles_provider.h"
