#pragma once

// Loading the signed-in user's profile.

#include "models/user.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>

struct AppContext;

// GET /api/user. On 200: data is the User read from the whole body.
QCoro::Task<ApiResponse<User>> getUserDetails(AppContext &context);
