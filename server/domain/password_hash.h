#pragma once

// Password hashing with Argon2id (libsodium crypto_pwhash). The stored text carries its own
// parameters, so verification works whatever the cost the hash was made with.

#include <string>

namespace tamsel
{

struct PasswordCost {
    unsigned long long opsLimit;
    std::size_t memLimit;

    static PasswordCost interactive(); // libsodium's interactive limits: the production cost
    static PasswordCost minimal(); // the lowest cost, for the test suite only
};

// Throws std::runtime_error when libsodium cannot work (no memory).
std::string hashPassword(const std::string &password, const PasswordCost &cost);
bool verifyPassword(const std::string &storedHash, const std::string &password);

} // namespace tamsel
