// The shop's customers. New customers are created by the sale that names them.
//
// GET /api/clients/{shopId}  200 {"clients": [Customer]}, by name

#include "api/record_json.h"
#include "api/routes.h"
#include "db/customer_store.h"

namespace tamsel
{

void registerClientRoutes(Router &router)
{
    router.get(R"(/api/clients/(\d+))", Access::Staff, [](RequestContext &ctx) {
        const std::int64_t shopId = ctx.pathId(1, "Boutique introuvable.");
        ctx.requireOwnShop(shopId);
        QSqlDatabase db = ctx.db();
        nlohmann::json list = nlohmann::json::array();
        for (const CustomerRecord &customer : loadCustomers(db, shopId))
            list.push_back(customerJson(customer));
        ctx.reply({ { "clients", std::move(list) } });
    });
}

} // namespace tamsel
