#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// The result of one server call and the texts every service shows for the common failures.

// Request headers by name.
using Headers = QMap<QByteArray, QByteArray>;

namespace ServiceTexts
{
// No answer, or an answer that could not be read.
inline QString connectionError()
{
    return QStringLiteral("Erreur de connexion/communication avec server");
}
// The server refused the token (401).
inline QString unauthorized()
{
    return QStringLiteral("Autorisation requière");
}
// Any status the call does not handle.
inline QString generic()
{
    return QStringLiteral(
        "Une erreur s'est produite, assurez-vous des informations saisies et réessayez!");
}
} // namespace ServiceTexts

// { "Accept": "application/json", "Authorization": "Bearer <token>" }.
Headers bearerHeaders(const QString &token);

// What one service call gives back. It succeeded exactly when error is empty; data, message and
// token are filled only from a successful answer (token by the sign-in call alone).
template <class T> struct ApiResponse {
    std::optional<T> data;
    std::optional<QString> error;
    std::optional<QString> message;
    std::optional<QString> token;

    bool succeeded() const { return !error.has_value(); }

    // The success text as the screens show it: a missing message is shown as "null".
    QString messageText() const { return message.value_or(QStringLiteral("null")); }

    static Headers setHeadersToken(const QString &token) { return bearerHeaders(token); }
};
