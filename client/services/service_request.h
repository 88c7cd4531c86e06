#pragma once

#include "services/api_response.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <utility>

// The description of one request to the shop's server: method, path under the base address,
// query, body and which header set it carries. Service functions build one of these; the service
// call convention sends it.

enum class BodyKind { None, Json, Form, Multipart };

// One file of a multipart upload, read from a local path when the request is sent.
struct FilePart {
    QString field;
    QString path;
    QByteArray contentType = "application/octet-stream";
};

using TextFields = QList<std::pair<QString, QString>>;

struct ServiceRequest {
    QByteArray method = "GET";
    QString path; // e.g. "/api/products/3"
    TextFields query; // sent in this order
    BodyKind body = BodyKind::None;
    nlohmann::ordered_json json; // BodyKind::Json, keys kept in the order they were set
    TextFields fields; // BodyKind::Form and BodyKind::Multipart, in this order
    QList<FilePart> files; // BodyKind::Multipart
    bool signIn = false; // the sign-in headers: no Authorization, our User-Agent
    bool acceptJson = true; // JSON bodies: false leaves out "Accept" (the product update)
    bool forceUtf8 = false; // decode the answer as UTF-8 whatever charset it names

    // A read (GET) or a deletion (DELETE) without body.
    static ServiceRequest get(QString path, TextFields query = {});
    static ServiceRequest del(QString path);
    // Any method without body, e.g. the sign-out POST or the cancellation PUT.
    static ServiceRequest withoutBody(QByteArray method, QString path);
    static ServiceRequest withJson(QByteArray method, QString path, nlohmann::ordered_json json);
    static ServiceRequest withForm(QByteArray method, QString path, TextFields fields);
    static ServiceRequest withMultipart(
        QByteArray method, QString path, TextFields fields, QList<FilePart> files);
};

// The headers of request when the stored token is token. Multipart requests get
// "multipart/form-data" here; the boundary is added when the body is encoded.
Headers headersFor(const ServiceRequest &request, const QString &token);

// The User-Agent the sign-in call announces.
QByteArray signInUserAgent();

// application/x-www-form-urlencoded: UTF-8, percent-encoded, spaces as '+', pairs in order.
QByteArray encodeFormFields(const TextFields &fields);

// An amount as request bodies carry it: the shortest decimal text of the value, ".0" on whole
// values (1500 gives "1500.0").
QString amountField(double amount);
