/*
 * Builds the JSON accept header and a bearer authorization header from the token encoded as UTF-8.
 */
#include "services/api_response.h"

Headers bearerHeaders(const QString &token)
{
    return {
        { QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json") },
        { QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8() },
    };
}
