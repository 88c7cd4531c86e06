#pragma once

// The signed-in user a request is made for, as the bearer token identifies it.

#include <cstdint>
#include <string>

namespace tamsel
{

struct Caller {
    std::int64_t tokenId = 0;
    std::int64_t userId = 0;
    std::int64_t shopId = 0;
    bool manager = false; // holds the "Gestionnaire" profile
};

} // namespace tamsel
