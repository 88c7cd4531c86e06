#pragma once

// What the service tests share: a FakeServer and an application context pointing at it with a
// stored session (token "tok-9", shop 7), the header sets every request must carry, and one text
// form of a call's outcome so that a table row states the whole expected result in one cell.

#include "services/api_response.h"
#include "support/await_task.h"
#include "support/fake_server.h"
#include "support/test_app_context.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <type_traits>

namespace ServiceTest
{

using namespace Qt::StringLiterals;

inline constexpr qint64 shopId = 7;

// The headers checked on every request; an empty value means the header must be absent. A value
// ending in "boundary=" only fixes the beginning (the encoder appends the boundary).
namespace HeaderSet
{
inline Headers of(
    QByteArray accept, QByteArray contentType, QByteArray authorization = "Bearer tok-9")
{
    return { { "Accept", accept }, { "Authorization", authorization },
        { "Content-Type", contentType } };
}
inline const Headers reading = of("application/json", {});
inline const Headers json = of("application/json", "application/json");
inline const Headers jsonWithoutAccept = of({}, "application/json");
inline const Headers form = of("application/json", "application/x-www-form-urlencoded");
inline const Headers multipart = of("application/json", "multipart/form-data; boundary=");
inline const Headers signIn = { { "Accept", "application/json" }, { "Authorization", {} },
    { "Content-Type", "application/json" },
    { "User-Agent", "Mozilla/5.0 (compatible; Quenbor/1.0)" } };
} // namespace HeaderSet

// A finished call in one line: "error: <text>" or "data: <description>; message: <text>", with
// "-" for what is absent.
inline QString failure(const QString &text)
{
    return u"error: "_s + text;
}
inline QString success(const QString &data, const QString &message = u"-"_s)
{
    return u"data: "_s + data + u"; message: "_s + message;
}

// describe must return a QString, not a string-builder expression over its own temporaries.
template <class T, class Describe>
QString outcomeOf(const ApiResponse<T> &response, Describe describe)
{
    static_assert(std::is_same_v<std::invoke_result_t<Describe, const T &>, QString>,
        "describe must return a QString");
    if (response.error) {
        // A failure must never carry half a result.
        if (response.data || response.message || response.token)
            return u"error with leftovers: "_s + *response.error;
        return failure(*response.error);
    }
    return success(
        response.data ? describe(*response.data) : u"-"_s, response.message.value_or(u"-"_s));
}

class Fixture;

// One service function of the table: where it goes, and how the test calls it with fixed
// arguments and describes what it gives back.
struct Call {
    QByteArray method;
    QString path;
    std::function<QString(Fixture &)> run;
};

class Fixture
{
public:
    Fixture()
    {
        app.setBaseUrl(server.baseUrl());
        app.preferences.values = { { u"token"_s, u"tok-9"_s }, { u"shopId"_s, shopId } };
    }

    AppContext &context() { return app.context; }

    // A local picture file with the given bytes, for the upload calls.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write the test picture");
        return path;
    }

    // Scripts the answer, runs the call and gives its outcome text.
    QString run(const Call &call, const ScriptedAnswer &answer)
    {
        server.answer(call.method, call.path, answer);
        return call.run(*this);
    }

    FakeServer server;
    TestAppContext app;
    QTemporaryDir folder;
};

// The received query as "key=value" pairs sorted by key (the recorder does not keep the order).
inline QString queryText(const RecordedRequest &request)
{
    QStringList pairs;
    for (auto it = request.params.cbegin(); it != request.params.cend(); ++it)
        pairs.append(it.key() + u'=' + it.value());
    return pairs.join(u'&');
}

// Compares the headers of set with the request's.
inline bool headersMatch(const RecordedRequest &request, const Headers &expected, QByteArray &why)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QByteArray received = request.header(it.key());
        const bool matches = it.value().isEmpty() ? !request.hasHeader(it.key())
            : it.value().endsWith("boundary=")    ? received.startsWith(it.value())
                                                  : received == it.value();
        if (!matches) {
            why = it.key() + ": received \"" + received + "\", expected \"" + it.value() + '"';
            return false;
        }
    }
    return true;
}

// The parts of a multipart body, one a line: "name=content" for a text field,
// "name[filename; type]=content" for a file. The recorder groups them by name; parts of the same
// name stay in the order sent.
inline QString partsText(const RecordedRequest &request)
{
    QStringList lines;
    for (const RecordedPart &part : request.parts) {
        QString line = part.name;
        if (!part.filename.isEmpty())
            line += u'[' + part.filename + u"; "_s + part.contentType + u']';
        lines.append(line + u'=' + QString::fromUtf8(part.content));
    }
    return lines.join(u'\n');
}

// The columns of a request table: which call, the query it sends (sorted by key), its headers and
// its body (the exact bytes, or partsText for a multipart upload).
inline void addRequestColumns()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("query");
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<QByteArray>("body");
}

// Runs the row's call against a refusing server and checks what went out.
inline void verifyRequest(Fixture &fixture, const QMap<QString, Call> &calls)
{
    QFETCH(QString, call);
    QFETCH(QString, query);
    QFETCH(Headers, headers);
    QFETCH(QByteArray, body);
    QVERIFY2(calls.contains(call), qPrintable(call));
    fixture.run(calls[call], { 500, "{}" });

    const QList<RecordedRequest> received = fixture.server.requests();
    QCOMPARE(received.size(), 1);
    const RecordedRequest &request = received.front();
    QCOMPARE(request.method.toUtf8(), calls[call].method);
    QCOMPARE(request.path, calls[call].path);
    QByteArray why;
    QVERIFY2(headersMatch(request, headers, why), why.constData());
    const QByteArray contentType = request.header("Content-Type");
    if (contentType.startsWith("multipart/form-data")) {
        QCOMPARE(partsText(request), QString::fromUtf8(body));
        QCOMPARE(queryText(request), query);
    } else {
        QCOMPARE(request.body, body);
        // The recorder lists the fields of a form body with the query; the body is checked whole.
        if (contentType != "application/x-www-form-urlencoded")
            QCOMPARE(queryText(request), query);
    }
}

// The columns of a status table: which call, the answer's status and body, and the outcome.
inline void addStatusColumns()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("outcome");
}

inline void verifyStatus(Fixture &fixture, const QMap<QString, Call> &calls)
{
    QFETCH(QString, call);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, outcome);
    QVERIFY2(calls.contains(call), qPrintable(call));
    QCOMPARE(fixture.run(calls[call], { status, answer }), outcome);
}

} // namespace ServiceTest
