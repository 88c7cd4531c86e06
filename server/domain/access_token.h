#pragma once

// Access tokens: 256 random bits, given once to the client as hex; the database keeps only
// their SHA-256, so a copy of the database does not give working tokens.

#include <string>

namespace tamsel
{

std::string newAccessToken();
std::string tokenDigest(const std::string &token);

// Random hex text of the given number of bytes (used for file names too).
std::string randomHex(std::size_t bytes);

// A password easy to read aloud (no 0/O, 1/l), for generated demo accounts.
std::string randomPassword(std::size_t length);

} // namespace tamsel
