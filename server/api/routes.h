#pragma once

// One registration function per resource; each adds its operations to the router.

#include "http/router.h"

namespace tamsel
{

void registerAuthRoutes(Router &router); // sign-in, sign-out
void registerUserRoutes(Router &router); // the signed-in user, password change
void registerShopRoutes(Router &router); // the user's shop and profiles, logo
void registerProductRoutes(Router &router); // catalogue list, creation, update
void registerImageRoutes(Router &router); // product pictures
void registerCategoryRoutes(Router &router); // product categories
void registerClientRoutes(Router &router); // customers
void registerTransactionRoutes(Router &router); // recording and changing sales and purchases
void registerTransactionListRoutes(Router &router); // paged list, unpaid, cancelled, day figures
void registerPaymentRoutes(Router &router); // full payment and installments
void registerMobileMoneyRoutes(Router &router); // operator accounts and operations
void registerValuationRoutes(Router &router); // stock valuation
void registerMaintenanceRoutes(Router &router); // missing prices, duplicate merge
void registerExportRoutes(Router &router); // activity workbook

} // namespace tamsel
