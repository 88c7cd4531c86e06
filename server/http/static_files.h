#pragma once

// Serving the uploaded pictures back under "/storage/<folder>/<name>".
//
// Only names the server made are served (32 hex digits and a picture extension), so the route
// cannot be led outside the storage folders. Pictures are public, like the shop's page: their
// names cannot be guessed, and the receipt fetches the logo without credentials.

#include "http/router.h"

namespace tamsel
{

void registerStaticFiles(Router &router);

} // namespace tamsel
