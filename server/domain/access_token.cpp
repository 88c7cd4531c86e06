/*
 * Random tokens, passwords and digests built on libsodium, with every binary value returned as
 * lowercase hex text.
 */
#include "domain/access_token.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace tamsel
{

namespace
{
std::string toHex(const unsigned char *data, std::size_t size)
{
    // One extra byte holds the terminating NUL that sodium_bin2hex writes; the resize then drops
    // it.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.resize(size * 2);
    return hex;
}
} // namespace

std::string randomHex(std::size_t bytes)
{
    // sodium_init is called on each use; libsodium allows repeated calls once it is initialised.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium initialisation failed");
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return toHex(buffer.data(), buffer.size());
}

std::string randomPassword(std::size_t length)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium initialisation failed");
    static const std::string alphabet = "abcdefghjkmnpqrstuvwxyz23456789";
    std::string password;
    for (std::size_t i = 0; i < length; ++i)
        password += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    return password;
}

std::string newAccessToken()
{
    return randomHex(32);
}

std::string tokenDigest(const std::string &token)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(token.data()), token.size());
    return toHex(digest, sizeof digest);
}

} // namespace tamsel
