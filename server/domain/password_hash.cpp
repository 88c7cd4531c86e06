/*
 * Hashes and checks passwords in libsodium's Argon2id string form. Both calls first run
 * sodium_init, which may be called more than once. The two cost presets come straight from
 * libsodium's interactive and minimum limits.
 */
#include "domain/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace tamsel
{

namespace
{
void ensureSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium initialisation failed");
}
} // namespace

PasswordCost PasswordCost::interactive()
{
    return { crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE };
}

PasswordCost PasswordCost::minimal()
{
    return { crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN };
}

std::string hashPassword(const std::string &password, const PasswordCost &cost)
{
    ensureSodium();
    // crypto_pwhash_STRBYTES includes the terminating zero that crypto_pwhash_str_alg writes, so
    // out can be read as a C string.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.opsLimit, cost.memLimit,
            crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return std::string(out);
}

bool verifyPassword(const std::string &storedHash, const std::string &password)
{
    ensureSodium();
    // A stored text that long cannot fit the hash string buffer, so it is refused before libsodium
    // reads it.
    if (storedHash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

} // namespace tamsel
