#pragma once

#include <QByteArray>
#include <QList>
#include <QMultiMap>
#include <QString>

#include <memory>

// A real HTTP server on 127.0.0.1 (port chosen by the system) for the service tests. It runs on
// its own thread, answers each method + path as the test scripted, and records every request.

struct RecordedPart {
    QString name;
    QString filename;
    QString contentType;
    QByteArray content;
};

struct RecordedRequest {
    QString method;
    QString path;
    QMultiMap<QString, QString> params; // query, and the fields of a form-encoded body
    QMultiMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QList<RecordedPart> parts; // multipart bodies, in order

    // The first value of a header (case-insensitive name), empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

struct ScriptedAnswer {
    int status = 200;
    QByteArray body = "{}";
    QByteArray contentType = "application/json";
};

class FakeServer
{
public:
    FakeServer(); // listening when constructed
    ~FakeServer(); // stops and joins

    FakeServer(const FakeServer &) = delete;
    FakeServer &operator=(const FakeServer &) = delete;

    int port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    // Answer method + path (without query) with answer from now on. Unscripted requests get 404.
    void answer(const QByteArray &method, const QString &path, ScriptedAnswer answer);

    QList<RecordedRequest> requests() const;
    // The last request received; an empty record when none came.
    RecordedRequest lastRequest() const;

    void stop();

    // A local port on which nothing listens (to provoke a refused connection).
    static int closedPort();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
