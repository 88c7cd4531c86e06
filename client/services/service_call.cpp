/*
 * Sends the requests that service functions describe and turns their answers into texts and JSON
 * the callers read. exchange reads the token (not for sign-in), lets the builder make a
 * ServiceRequest from a Session, sends it with the headers from headersFor, waits for the reply
 * and returns the status with the body decoded by its charset. errorForStatus then maps a non-200
 * status to a text through its ErrorSource, reading the body's named field or its first "errors"
 * entry. parseAnswer and optionalText read 200 bodies. A multipart body is reparented to its reply
 * so it stays alive until the reply is deleted.
 */
#include "services/service_call.h"

#include "core/app_settings.h"
#include "core/json_read.h"
#include "platform/preferences_store.h"
#include "services/base_service.h"

#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

#include <memory>

namespace
{

// Schedules deletion through the event loop instead of deleting at once, so dropping the handle
// never frees the reply in the middle of Qt's own handling of it.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};
using ReplyHandle = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// Escapes only the bytes that would end the quoted value or the header line; everything else stays
// as UTF-8. For example, a file named my"photo.jpg is sent as my%22photo.jpg.
QByteArray quotedForDisposition(const QString &text)
{
    return text.toUtf8().replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
}

// The multipart body: text fields first, then the files, each read from its path. The parts and the
// files they read are owned by the returned object.
std::unique_ptr<QHttpMultiPart> multipartBody(const ServiceRequest &request)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : request.fields) {
        QHttpPart part;
        part.setRawHeader(
            "Content-Disposition", "form-data; name=\"" + quotedForDisposition(name) + '"');
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    for (const FilePart &file : request.files) {
        // The QFile is a child of the multipart object, so it is freed with it. If opening fails,
        // the throw leaves the multipart object in its unique_ptr, which frees it and every file
        // opened before.
        auto *device = new QFile(file.path, multipart.get());
        if (!device->open(QIODevice::ReadOnly))
            throw std::runtime_error("file part cannot be read: " + file.path.toStdString());
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
            "form-data; name=\"" + quotedForDisposition(file.field) + "\"; filename=\""
                + quotedForDisposition(QFileInfo(file.path).fileName()) + '"');
        // Each file carries its own type, application/octet-stream unless the FilePart says
        // otherwise.
        part.setRawHeader("Content-Type", file.contentType);
        part.setBodyDevice(device);
        multipart->append(part);
    }
    return multipart;
}

// The base address and path are joined as plain text. The query is already percent-encoded by
// encodeFormFields: {page, 2}, {per_page, 20} gives "page=2&per_page=20". In StrictMode a
// malformed escape makes the URL invalid instead of being repaired.
QUrl addressOf(const AppSettings &settings, const ServiceRequest &request)
{
    QUrl url(settings.baseUrl + request.path);
    if (!request.query.isEmpty())
        url.setQuery(QString::fromLatin1(encodeFormFields(request.query)), QUrl::StrictMode);
    return url;
}

ReplyHandle send(QNetworkAccessManager &network, const QUrl &url, const ServiceRequest &request,
    const Headers &headers)
{
    QNetworkRequest networkRequest(url);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        // The multipart encoder writes its own Content-Type, completed with the boundary.
        if (request.body == BodyKind::Multipart && it.key() == "Content-Type")
            continue;
        networkRequest.setRawHeader(it.key(), it.value());
    }
    switch (request.body) {
    case BodyKind::None:
        // An empty POST or PUT still says so: some servers wait for a body until they time out
        // when neither a length nor a chunked encoding is announced.
        if (request.method != "GET" && request.method != "HEAD" && request.method != "DELETE")
            networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, 0);
        return ReplyHandle(network.sendCustomRequest(networkRequest, request.method));
    case BodyKind::Json:
        // ordered_json keeps the keys in the order the builder set them, so the body is written in
        // that order.
        return ReplyHandle(network.sendCustomRequest(
            networkRequest, request.method, QByteArray::fromStdString(request.json.dump())));
    case BodyKind::Form:
        return ReplyHandle(network.sendCustomRequest(
            networkRequest, request.method, encodeFormFields(request.fields)));
    case BodyKind::Multipart: {
        auto body = multipartBody(request);
        // Qt reads the multipart body while the request is in flight, so it must outlive the call.
        // Ownership moves from the unique_ptr to the reply as its child, and the body is freed
        // when the ReplyDeleter deletes the reply.
        ReplyHandle reply(network.sendCustomRequest(networkRequest, request.method, body.get()));
        body.release()->setParent(reply.get());
        return reply;
    }
    }
    // Reached only for a value outside the enum, since every case returns.
    throw std::logic_error("unknown body kind");
}

// The charset parameter of a Content-Type value, empty when there is none.
QByteArray charsetOf(const QByteArray &contentType)
{
    // Index 0 is the media type itself, so parameters start at 1. For example, `text/html;
    // Charset="ISO-8859-1"` gives ISO-8859-1: the key is compared case-insensitively, and quotes
    // are removed only when they stand at both ends.
    const QList<QByteArray> parameters = contentType.split(';');
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        const QByteArray parameter = parameters[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QString decodeBody(const QByteArray &body, const QByteArray &contentType, bool forceUtf8)
{
    // forceUtf8 ignores whatever charset the header names. A missing charset also falls back to
    // UTF-8.
    const QByteArray charset = forceUtf8 ? QByteArray() : charsetOf(contentType);
    QStringDecoder decoder(
        charset.isEmpty() ? QByteArrayLiteral("UTF-8") : charset, QStringDecoder::Flag::Stateless);
    // A charset we cannot decode is read as UTF-8, the form JSON is written in.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // hasError reports bytes that are invalid in the chosen encoding. These throw rather than
    // yield replacement characters.
    QString text = decoder.decode(body);
    if (decoder.hasError())
        throw std::runtime_error("the answer's text cannot be decoded");
    return text;
}

// An absent key returns a reference to one static null value, so callers treat absent and null
// alike. A body that is not an object throws instead.
const nlohmann::ordered_json &member(const nlohmann::ordered_json &body, const char *key)
{
    static const nlohmann::ordered_json absent;
    if (!body.is_object())
        throw std::runtime_error("the answer is not a JSON object");
    const auto it = body.find(key);
    return it == body.end() ? absent : *it;
}

// Parsing throws on malformed text. get<std::string> throws when the field is a number, list or
// object. Inside callService, either becomes the connection error text.
QString textOfField(const QString &bodyText, const QString &key)
{
    const auto body = nlohmann::ordered_json::parse(bodyText.toStdString());
    const auto &value = member(body, key.toUtf8().constData());
    if (value.is_null())
        return ServiceTexts::generic();
    return QString::fromStdString(value.get<std::string>());
}

// For example, {"errors": {"name": ["Name required", "Too long"]}} gives "Name required". An empty
// map, or a first entry that is not a non-empty list, throws.
QString firstOfErrors(const QString &bodyText)
{
    const auto body = nlohmann::ordered_json::parse(bodyText.toStdString());
    const auto &errors = member(body, "errors");
    if (!errors.is_object() || errors.empty())
        throw std::runtime_error("the answer's errors have an unexpected form");
    // The first key as the server wrote it, hence the ordered reading.
    const auto &messages = errors.begin().value();
    if (!messages.is_array() || messages.empty())
        throw std::runtime_error("the answer's errors have an unexpected form");
    return QString::fromStdString(messages.front().get<std::string>());
}

} // namespace

// Read from the store at each call, not cached in the Session.
qint64 Session::shopId() const
{
    return getShopId(*m_store);
}

ErrorSource ErrorSource::field(const char *key)
{
    return ErrorSource(Kind::Field, QString::fromUtf8(key));
}

ErrorSource ErrorSource::errorsFirst()
{
    return ErrorSource(Kind::ErrorsFirst, {});
}

ErrorSource ErrorSource::generic()
{
    return ErrorSource(Kind::Generic, {});
}

ErrorSource ErrorSource::unauthorized()
{
    return ErrorSource(Kind::Unauthorized, {});
}

// what() gets the UTF-8 form, and text() keeps the QString as given for display.
ServiceError::ServiceError(const QString &text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{
}

QCoro::Task<ServiceAnswer> exchange(
    AppContext &context, std::function<ServiceRequest(const Session &)> build, bool signIn)
{
    QString token;
    if (!signIn)
        token = co_await getToken(*context.preferences);
    ServiceRequest request = build(Session(token, context.preferences));
    // The builder's own signIn flag is kept even when the call was not made as sign-in. The flag
    // chooses the header set in headersFor.
    request.signIn = request.signIn || signIn;

    const ReplyHandle reply = send(*context.network, addressOf(*context.settings, request), request,
        headersFor(request, token));
    // Resumes when the reply has finished, whether it succeeded or failed.
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP status exists whenever the server answered, even for 404 or 500. Those return
    // normally with their body. Only a missing answer (refused, unreachable, reset) becomes
    // ConnectionFailure.
    if (!status.isValid())
        throw ConnectionFailure(reply->errorString().toStdString());
    co_return ServiceAnswer {
        status.toInt(),
        decodeBody(reply->readAll(), reply->rawHeader("Content-Type"), request.forceUtf8),
    };
}

// A status the call does not list gives the unauthorized text for 401 and the generic text
// otherwise. Listing 401 overrides that default, as the dashboard summary does with generic.
QString errorForStatus(int status, const StatusErrors &errors, const QString &body)
{
    const auto it = errors.find(status);
    if (it == errors.end())
        return status == 401 ? ServiceTexts::unauthorized() : ServiceTexts::generic();
    switch (it->second.kind()) {
    case ErrorSource::Kind::Field:
        return textOfField(body, it->second.key());
    case ErrorSource::Kind::ErrorsFirst:
        return firstOfErrors(body);
    case ErrorSource::Kind::Generic:
        return ServiceTexts::generic();
    case ErrorSource::Kind::Unauthorized:
        return ServiceTexts::unauthorized();
    }
    // Reached only for a kind outside the enum.
    return ServiceTexts::generic();
}

nlohmann::json parseAnswer(const QString &text)
{
    // Returns nlohmann::json, not ordered_json: success bodies are read by key, and only the
    // errors map needs the server's order.
    return JsonRead::parseBody(text.toUtf8());
}

std::optional<QString> optionalText(const nlohmann::json &body, const char *key)
{
    return JsonRead::optText(JsonRead::requireObject(body, "answer"), key);
}
