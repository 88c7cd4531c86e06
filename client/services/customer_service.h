#pragma once

// The shop's customer list.

#include "models/customer.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>
#include <QList>

struct AppContext;

// GET /api/clients/{shopId}. On 200: data is the body's "clients" list, in the server's order; an
// answer without that list is unreadable.
QCoro::Task<ApiResponse<QList<Customer>>> getCLients(AppContext &context);
