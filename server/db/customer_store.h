#pragma once

// The shop's customers.

#include "db/records.h"

#include <QSqlDatabase>

#include <optional>
#include <vector>

namespace tamsel
{

std::vector<CustomerRecord> loadCustomers(QSqlDatabase &db, std::int64_t shopId);
std::vector<CustomerRecord> loadCustomersByIds(
    QSqlDatabase &db, const std::vector<std::int64_t> &ids);
std::optional<CustomerRecord> findCustomer(QSqlDatabase &db, std::int64_t shopId, std::int64_t id);

// The customer of that name (case and surrounding spaces ignored) and telephone, created when
// the shop does not have one yet, so a customer typed twice is not kept twice.
std::int64_t findOrCreateCustomer(QSqlDatabase &db, std::int64_t shopId, const std::string &name,
    const std::optional<std::string> &telephone, const std::string &now);

} // namespace tamsel
