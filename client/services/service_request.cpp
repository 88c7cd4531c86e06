/*
 * Factories that fill a ServiceRequest for each kind of body, plus the header set, form encoding
 * and amount text used when sending. Each with* factory starts from withoutBody, then sets the
 * body kind and its payload; get keeps the default method GET. headersFor picks either the fixed
 * sign-in headers or the bearer headers with a Content-Type matching the body kind.
 */
#include "services/service_request.h"

#include "core/text_forms.h"

ServiceRequest ServiceRequest::get(QString path, TextFields query)
{
    ServiceRequest request;
    request.path = std::move(path);
    request.query = std::move(query);
    return request;
}

ServiceRequest ServiceRequest::del(QString path)
{
    // A DELETE is sent without body and, unlike POST or PUT, without a zero Content-Length.
    return withoutBody(QByteArrayLiteral("DELETE"), std::move(path));
}

ServiceRequest ServiceRequest::withoutBody(QByteArray method, QString path)
{
    ServiceRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    return request;
}

ServiceRequest ServiceRequest::withJson(
    QByteArray method, QString path, nlohmann::ordered_json json)
{
    ServiceRequest request = withoutBody(std::move(method), std::move(path));
    request.body = BodyKind::Json;
    request.json = std::move(json);
    return request;
}

ServiceRequest ServiceRequest::withForm(QByteArray method, QString path, TextFields fields)
{
    ServiceRequest request = withoutBody(std::move(method), std::move(path));
    request.body = BodyKind::Form;
    request.fields = std::move(fields);
    return request;
}

ServiceRequest ServiceRequest::withMultipart(
    QByteArray method, QString path, TextFields fields, QList<FilePart> files)
{
    ServiceRequest request = withoutBody(std::move(method), std::move(path));
    request.body = BodyKind::Multipart;
    request.fields = std::move(fields);
    request.files = std::move(files);
    return request;
}

QByteArray signInUserAgent()
{
    return QByteArrayLiteral("Mozilla/5.0 (compatible; Quenbor/1.0)");
}

Headers headersFor(const ServiceRequest &request, const QString &token)
{
    const QByteArray json = QByteArrayLiteral("application/json");
    // Sign-in gets exactly these three headers and no Authorization, since no token exists yet.
    if (request.signIn) {
        return {
            { QByteArrayLiteral("Accept"), json },
            { QByteArrayLiteral("Content-Type"), json },
            { QByteArrayLiteral("User-Agent"), signInUserAgent() },
        };
    }
    Headers headers = bearerHeaders(token);
    switch (request.body) {
    case BodyKind::None:
        break;
    case BodyKind::Json:
        headers.insert(QByteArrayLiteral("Content-Type"), json);
        // acceptJson is consulted only for JSON bodies; for the other kinds the flag changes
        // nothing.
        if (!request.acceptJson)
            headers.remove(QByteArrayLiteral("Accept"));
        break;
    case BodyKind::Form:
        headers.insert(QByteArrayLiteral("Content-Type"),
            QByteArrayLiteral("application/x-www-form-urlencoded"));
        break;
    case BodyKind::Multipart:
        // This bare value never reaches the wire: send drops it for multipart, and Qt writes the
        // type with its boundary.
        headers.insert(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("multipart/form-data"));
        break;
    }
    return headers;
}

// toPercentEncoding keeps letters, digits and -._~ as they are, plus the space and '*' excluded
// here; spaces then become '+'. For example, ("name", "Thé vert") gives name=Th%C3%A9+vert, and a
// literal '+' is sent as %2B, so it is not read back as a space.
QByteArray encodeFormFields(const TextFields &fields)
{
    QByteArray encoded;
    for (const auto &[key, value] : fields) {
        if (!encoded.isEmpty())
            encoded += '&';
        // '*', '-', '.', '_' stay as they are, as browsers send forms; space becomes '+'.
        encoded += key.toUtf8().toPercentEncoding(QByteArrayLiteral(" *"), {}).replace(' ', '+');
        encoded += '=';
        encoded += value.toUtf8().toPercentEncoding(QByteArrayLiteral(" *"), {}).replace(' ', '+');
    }
    return encoded;
}

QString amountField(double amount)
{
    return TextForms::numberText(amount);
}
