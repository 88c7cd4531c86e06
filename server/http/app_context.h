#pragma once

// What every request handler may reach: the database, the picture storage, the clock, the
// password cost and the catalogue cache. One per running server.

#include "db/database.h"
#include "domain/clock.h"
#include "domain/password_hash.h"
#include "http/catalogue_cache.h"
#include "http/picture_store.h"

namespace tamsel
{

struct AppContext {
    Database &database;
    PictureStore &pictures;
    const Clock &clock;
    PasswordCost passwordCost;
    CatalogueCache &catalogue;
};

} // namespace tamsel
