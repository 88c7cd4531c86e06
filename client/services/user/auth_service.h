#pragma once

// Signing in and out against the shop's server.

#include "models/user.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <variant>

struct AppContext;

// POST /api/auth/login with { "username", "password" }, sent without any stored token. The caller
// trims both. On 200: data is the body's "user", token the body's "token" (an answer without a
// token is unusable and gives the connection text). 401 and 403 give the body's "error", 422 the
// first message of the first field of "errors".
QCoro::Task<ApiResponse<User>> login(AppContext &context, QString username, QString password);

// POST /api/auth/logout with the stored token and no body. On 200: message. 401 gives the body's
// "message" ("Unauthenticated." for a token the server no longer accepts), 422 the first message
// of "errors". The preferences store is left as it is.
QCoro::Task<ApiResponse<std::monostate>> logoutUser(AppContext &context);
