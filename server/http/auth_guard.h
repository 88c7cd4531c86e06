#pragma once

// The bearer-token check in front of every authenticated operation.

#include "http/app_context.h"
#include "http/caller.h"

#include <httplib.h>

namespace tamsel
{

// The caller of a request whose "Authorization: Bearer …" names a token that exists, has not been
// revoked and belongs to an active account; otherwise throws ApiError 401 "Unauthenticated.".
Caller authenticate(AppContext &app, const httplib::Request &req);

} // namespace tamsel
