/*
 * Resolves a request's bearer token to a Caller. The token is read from the Authorization header,
 * and its digest is looked up among the unrevoked tokens of active users. The manager flag says
 * whether that user holds the "Gestionnaire" role. A missing, malformed or unknown token all end
 * in the same bare 401.
 */
#include "http/auth_guard.h"

#include "db/query.h"
#include "domain/access_token.h"
#include "http/api_error.h"

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{
constexpr std::size_t kMaxTokenLength = 256;

std::string bearerToken(const httplib::Request &req)
{
    const std::string header = req.get_header_value("Authorization");
    // The limit covers the whole header, scheme included. A header shorter than "Bearer " or
    // longer than 256 bytes gives no token.
    if (header.size() < 7 || header.size() > kMaxTokenLength)
        return {};
    // Only the scheme ignores case, so "bearer x" and "BEARER x" both pass.
    std::string scheme = header.substr(0, 7);
    for (char &c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "bearer ")
        return {};
    // Extra spaces after the scheme are skipped, and a header of spaces alone gives an empty
    // token, which is refused.
    const auto first = header.find_first_not_of(' ', 7);
    return first == std::string::npos ? std::string() : header.substr(first);
}
} // namespace

Caller authenticate(AppContext &app, const httplib::Request &req)
{
    const std::string token = bearerToken(req);
    if (token.empty())
        throw ApiError::unauthenticated();

    QSqlDatabase db = app.database.connection();
    // The query is given only the token's digest, never the token text itself.
    QSqlQuery q = exec(db, uR"(SELECT t.id, u.id, u.shop_id,
                              EXISTS (SELECT 1 FROM user_roles ur JOIN roles r ON r.id = ur.role_id
                                      WHERE ur.user_id = u.id AND r.name = 'Gestionnaire')
                           FROM access_tokens t JOIN users u ON u.id = t.user_id
                           WHERE t.token_hash = ? AND t.revoked_at IS NULL AND u.is_active = 1)"_s,
        { sqlText(tokenDigest(token)) });
    if (!q.next())
        throw ApiError::unauthenticated();
    // The EXISTS column is 0 or 1 and becomes the manager flag.
    return Caller { intAt(q, 0), intAt(q, 1), intAt(q, 2), intAt(q, 3) != 0 };
}

} // namespace tamsel
