// The one convention of every service call, against a real HTTP server on 127.0.0.1: status
// mapping, headers and bodies of each body kind, charset decoding, and the failures that must end
// in the connection text rather than a crash or a false success.

#include "core/json_read.h"
#include "services/service_call.h"
#include "support/await_task.h"
#include "support/fake_server.h"
#include "support/test_app_context.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// The single path every call in this file targets except pathAndQuery and the store tests; serve
// answers it for both POST and GET, so a request built with either method finds a reply.
const QString productsPath = u"/api/products"_s;

// A call shaped like most of the application's: data from "name", message, and the error sources
// a creation typically lists.
ServiceCall<QString> productCall(ServiceRequest request)
{
    // The request ignores the session and returns the given request unchanged. Statuses 400 and
    // 403 read "error", 404 reads "message", and 422 takes the first entry under "errors". Success
    // requires "name" as text. Because readsMessage is set, a successful response also carries the
    // body's "message". 401 is deliberately left out of the list; statusMapping shows it still
    // maps to the unauthorized text.
    return {
        .request = [request](const Session &) { return request; },
        .errors = { { 400, ErrorSource::field("error") }, { 403, ErrorSource::field("error") },
            { 404, ErrorSource::field("message") }, { 422, ErrorSource::errorsFirst() } },
        .decode
        = [](const nlohmann::json &body) { return JsonRead::requireText(body.at("name"), "name"); },
        .readsMessage = true,
    };
}

} // namespace

// init builds a fresh server and context for each test and cleanup drops them, so answers
// registered and requests recorded in one row never reach the next.
class ServiceCallTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeServer> m_server;
    // Application context aimed at m_server; its preferences supply the token and shop id that
    // every request reads through the session.
    std::unique_ptr<TestAppContext> m_app;

    // Drives the coroutine to completion with awaitTask, so each test can assert directly on the
    // finished ApiResponse.
    ApiResponse<QString> call(ServiceCall<QString> serviceCall)
    {
        return awaitTask(callService<QString>(m_app->context, std::move(serviceCall)));
    }

    // Registers the same answer for POST and GET on productsPath, so a test can switch methods
    // without re-registering.
    void serve(
        int status, const QByteArray &body, const QByteArray &contentType = "application/json")
    {
        m_server->answer("POST", productsPath, { status, body, contentType });
        m_server->answer("GET", productsPath, { status, body, contentType });
    }

private Q_SLOTS:
    // The token "tok-123" and shop id 7 set here are what later expectations rely on, such as
    // "Bearer tok-123" and "shop_id":"7".
    void init()
    {
        m_server = std::make_unique<FakeServer>();
        m_app = std::make_unique<TestAppContext>();
        m_app->setBaseUrl(m_server->baseUrl());
        m_app->preferences.values = { { u"token"_s, u"tok-123"_s }, { u"shopId"_s, 7 } };
    }

    void cleanup()
    {
        m_app.reset();
        m_server.reset();
    }

    // One row per status and body shape. An empty error column means the call must succeed, and
    // only then are data and message compared.
    void statusMapping_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error"); // empty: success
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("message");

        // The connection text marks a body that could not be read as expected; the generic text
        // marks a status that is not success and has no readable listed source.
        const QString connection = ServiceTexts::connectionError();
        const QString generic = ServiceTexts::generic();

        QTest::newRow("200 with message") << 200 << R"({"name":"Riz","message":"Produit créé"})"_ba
                                          << QString() << u"Riz"_s << u"Produit créé"_s;
        // With readsMessage set, a 200 that has no "message" still succeeds, and messageText()
        // yields the text "null".
        QTest::newRow("200 without message shows null")
            << 200 << R"({"name":"Riz"})"_ba << QString() << u"Riz"_s << u"null"_s;
        // Only 200 counts as success: 201 and 204 fall to the generic text even when the body
        // would decode.
        QTest::newRow("201 is not success")
            << 201 << R"({"name":"Riz"})"_ba << generic << QString() << QString();
        QTest::newRow("204 is not success")
            << 204 << QByteArray() << generic << QString() << QString();
        QTest::newRow("400 reads error") << 400 << R"({"error":"Stock insuffisant"})"_ba
                                         << u"Stock insuffisant"_s << QString() << QString();
        QTest::newRow("403 reads error") << 403 << R"({"error":"Accès refusé"})"_ba
                                         << u"Accès refusé"_s << QString() << QString();
        QTest::newRow("404 reads message") << 404 << R"({"message":"Produit introuvable"})"_ba
                                           << u"Produit introuvable"_s << QString() << QString();
        // 404 is listed with the source "message"; when that field is absent the result is the
        // generic text, not the connection text.
        QTest::newRow("404 without the field is no success")
            << 404 << R"({"error":"x"})"_ba << generic << QString() << QString();
        // errorsFirst follows the order the fields are written in, so "zone" is chosen over
        // "adresse", and then takes that field's first message, "Zone requise.".
        QTest::newRow("422 first message of the first field as written")
            << 422
            << R"({"errors":{"zone":["Zone requise.","Zone trop longue."],"adresse":["Adresse requise."]}})"_ba
            << u"Zone requise."_s << QString() << QString();
        // A listed 422 whose "errors" is not an object, or is an empty object, counts as
        // unreadable and gives the connection text.
        QTest::newRow("422 errors not a map")
            << 422 << R"({"errors":"texte"})"_ba << connection << QString() << QString();
        QTest::newRow("422 empty errors")
            << 422 << R"({"errors":{}})"_ba << connection << QString() << QString();
        QTest::newRow("401 by default") << 401 << R"({"message":"Unauthenticated."})"_ba
                                        << ServiceTexts::unauthorized() << QString() << QString();
        // 409 is not listed, so its "error" field is never read.
        QTest::newRow("unlisted 409")
            << 409 << R"({"error":"x"})"_ba << generic << QString() << QString();
        // An unlisted status never has its body parsed, so an HTML page on 500 gives the generic
        // text rather than the connection text.
        QTest::newRow("500 with an html page")
            << 500 << "<html>Erreur</html>"_ba << generic << QString() << QString();
        // On 200, broken JSON, a non-text "name", or a non-text "message" all end in the
        // connection text instead of a partial success.
        QTest::newRow("malformed 200")
            << 200 << R"({"name":"Riz")"_ba << connection << QString() << QString();
        QTest::newRow("wrong type in 200")
            << 200 << R"({"name":5})"_ba << connection << QString() << QString();
        QTest::newRow("message of wrong type")
            << 200 << R"({"name":"Riz","message":3})"_ba << connection << QString() << QString();
        // A listed source whose value is not text is treated as unreadable, not as a missing
        // field.
        QTest::newRow("error field of wrong type")
            << 400 << R"({"error":{"a":1}})"_ba << connection << QString() << QString();
    }

    void statusMapping()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(QString, data);
        QFETCH(QString, message);
        // The answer is registered for both methods, but this test always sends a POST with an
        // empty JSON object.
        serve(status, body);

        const auto response = call(productCall(ServiceRequest::withJson("POST", productsPath, {})));

        // Success and error are exclusive: the call succeeds exactly when the row expects no error
        // text.
        QCOMPARE(response.succeeded(), error.isEmpty());
        QCOMPARE(response.error.value_or(QString()), error);
        if (error.isEmpty()) {
            QCOMPARE(response.data.value_or(QString()), data);
            QCOMPARE(response.messageText(), message);
        } else {
            // A failed call carries nothing else, even when part of the body was read.
            QVERIFY(!response.data);
            QVERIFY(!response.message);
        }
    }

    // Listing 401 with a named source replaces the default unauthorized text with the server's own
    // field.
    void unauthorizedFromNamedSource()
    {
        serve(401, R"({"message":"Unauthenticated."})");
        auto logoutCall = productCall(ServiceRequest::withoutBody("POST", productsPath));
        logoutCall.errors = { { 401, ErrorSource::field("message") } };

        QCOMPARE(call(logoutCall).error, u"Unauthenticated."_s);
    }

    // readsToken makes the response carry the body's "token" next to the decoded name.
    void signInReadsToken()
    {
        serve(200, R"({"name":"Awa","token":"abc|123"})");
        auto signIn = productCall(ServiceRequest::withJson("POST", productsPath, {}));
        signIn.readsToken = true;
        signIn.signIn = true;
        // A sign-in must work even when the old session cannot be read.
        m_app->preferences.failReads = true;

        const auto response = call(signIn);

        QVERIFY(response.succeeded());
        // The token comes back exactly as sent, including the "|" character.
        QCOMPARE(response.token, u"abc|123"_s);
    }

    // Each row pairs a method and body kind with the headers that must arrive and the exact body
    // bytes. BodyKind travels through the table as an int and is cast back in the test.
    void headersOfEachBodyKind_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("acceptJson");
        QTest::addColumn<bool>("signIn");
        QTest::addColumn<Headers>("expected"); // empty value: the header must be absent
        QTest::addColumn<QByteArray>("body");

        const QByteArray json = "application/json";
        const QByteArray bearer = "Bearer tok-123";
        const QByteArray absent;

        // A request without a body must carry no Content-Type.
        QTest::newRow("read") << "GET"_ba << int(BodyKind::None) << true << false
                              << Headers { { "Accept", json }, { "Authorization", bearer },
                                     { "Content-Type", absent } }
                              << QByteArray();
        // Content-Type is not listed for this row, so its presence is not checked.
        QTest::newRow("deletion") << "DELETE"_ba << int(BodyKind::None) << true << false
                                  << Headers { { "Accept", json }, { "Authorization", bearer } }
                                  << QByteArray();
        // ordered_json keeps insertion order, so the keys arrive as inserted. shop_id is the
        // session's 7 rendered as text, and 1500.0 keeps its decimal.
        QTest::newRow("json") << "POST"_ba << int(BodyKind::Json) << true << false
                              << Headers { { "Accept", json }, { "Authorization", bearer },
                                     { "Content-Type", json } }
                              << R"({"shop_id":"7","amount":1500.0,"note":"Café"})"_ba;
        // With acceptJson off, the Accept header is left out entirely rather than sent empty.
        QTest::newRow("json without accept")
            << "PUT"_ba << int(BodyKind::Json) << false << false
            << Headers { { "Accept", absent }, { "Authorization", bearer },
                   { "Content-Type", json } }
            << R"({"shop_id":"7","amount":1500.0,"note":"Café"})"_ba;
        // Form encoding turns the space in the key into "+" and percent-encodes "&", "=" and "+"
        // in the value: "a&b=c d+" arrives as "a%26b%3Dc+d%2B". amountField(1500) gives "1500.0".
        QTest::newRow("form")
            << "POST"_ba << int(BodyKind::Form) << true << false
            << Headers { { "Accept", json }, { "Authorization", bearer },
                   { "Content-Type", "application/x-www-form-urlencoded" } }
            << "shop_id=7&new_password+confirmation=a%26b%3Dc+d%2B&amount=1500.0"_ba;
        // A sign-in sends no Authorization header at all but adds a fixed browser-like User-Agent.
        QTest::newRow("sign-in") << "POST"_ba << int(BodyKind::Json) << true << true
                                 << Headers { { "Accept", json }, { "Content-Type", json },
                                        { "User-Agent", "Mozilla/5.0 (compatible; Quenbor/1.0)" },
                                        { "Authorization", absent } }
                                 << R"({"shop_id":"7","amount":1500.0,"note":"Café"})"_ba;
    }

    // Uses the product call's error and decode rules with a request built per row; the server
    // always answers 200 with a name so that only the request is under test.
    void headersOfEachBodyKind()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, kind);
        QFETCH(bool, acceptJson);
        QFETCH(bool, signIn);
        QFETCH(Headers, expected);
        QFETCH(QByteArray, body);
        m_server->answer(method, productsPath, { 200, R"({"name":"ok"})" });

        // The empty request passed here is never sent; the request lambda assigned below replaces
        // it.
        auto serviceCall = productCall({});
        serviceCall.signIn = signIn;
        // The lambda receives the session at call time, so shopId() reads the 7 stored in init.
        serviceCall.request = [method, kind, acceptJson](const Session &session) {
            ServiceRequest request;
            switch (BodyKind(kind)) {
            case BodyKind::None:
                request = ServiceRequest::withoutBody(method, productsPath);
                break;
            case BodyKind::Json: {
                nlohmann::ordered_json json;
                json["shop_id"] = QString::number(session.shopId()).toStdString();
                json["amount"] = 1500.0;
                json["note"] = "Café";
                request = ServiceRequest::withJson(method, productsPath, json);
                break;
            }
            // Form is the only kind left, so default handles it.
            default:
                request = ServiceRequest::withForm(method, productsPath,
                    { { u"shop_id"_s, QString::number(session.shopId()) },
                        { u"new_password confirmation"_s, u"a&b=c d+"_s },
                        { u"amount"_s, amountField(1500) } });
            }
            // Set after construction so it overrides whatever the factory chose.
            request.acceptJson = acceptJson;
            return request;
        };

        const auto response = call(serviceCall);

        QVERIFY(response.succeeded());
        const RecordedRequest received = m_server->lastRequest();
        QCOMPARE(received.method.toUtf8(), method);
        // An empty expected value asserts that the header is absent; any other value must match
        // exactly. Headers not listed for the row are ignored.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (it.value().isEmpty())
                QVERIFY2(!received.hasHeader(it.key()), it.key().constData());
            else
                QCOMPARE(received.header(it.key()), it.value());
        }
        QCOMPARE(received.body, body);
    }

    // Writes a real file whose name contains a space, then checks that both text parts and the
    // file part arrive with their names, filename, type and bytes.
    void multipartUpload()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString picture = folder.filePath(u"riz 5kg.jpg"_s);
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8 jpeg bytes");
        file.close();
        m_server->answer("POST", productsPath, { 200, R"({"name":"ok"})" });

        const auto response = call(productCall(ServiceRequest::withMultipart("POST", productsPath,
            { { u"name"_s, u"Riz brisé"_s }, { u"sale_price"_s, amountField(1500) } },
            { { u"images[]"_s, picture, "image/jpeg" } })));

        QVERIFY(response.succeeded());
        const RecordedRequest received = m_server->lastRequest();
        // The boundary varies, so only the prefix of the content type is compared.
        QVERIFY(received.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(received.header("Accept"), "application/json"_ba);
        QCOMPARE(received.header("Authorization"), "Bearer tok-123"_ba);
        // Parts are indexed by name so the check does not depend on the order they were sent in.
        QMap<QString, RecordedPart> parts;
        for (const RecordedPart &part : received.parts)
            parts.insert(part.name, part);
        QCOMPARE(parts.value(u"name"_s).content, "Riz brisé"_ba);
        QCOMPARE(parts.value(u"sale_price"_s).content, "1500.0"_ba);
        QCOMPARE(parts.value(u"images[]"_s).filename, u"riz 5kg.jpg"_s);
        QCOMPARE(parts.value(u"images[]"_s).contentType, u"image/jpeg"_s);
        QCOMPARE(parts.value(u"images[]"_s).content, "\xFF\xD8 jpeg bytes"_ba);
    }

    // A file part that cannot be opened fails the call before anything is sent: the caller gets
    // the connection text and the server records no request.
    void missingFilePartSendsNothing()
    {
        const auto response = call(productCall(ServiceRequest::withMultipart(
            "POST", productsPath, {}, { { u"images[]"_s, u"/nowhere/picture.jpg"_s } })));

        QCOMPARE(response.error, ServiceTexts::connectionError());
        QVERIFY(m_server->requests().isEmpty());
    }

    // The path is built from the session's shop id, so it must equal the registered
    // "/api/transactions/7". The query values containing a space and "&" must arrive decoded
    // exactly as given.
    void pathAndQuery()
    {
        m_server->answer("GET", u"/api/transactions/7"_s, { 200, R"({"name":"ok"})" });
        auto serviceCall = productCall({});
        serviceCall.request = [](const Session &session) {
            return ServiceRequest::get(u"/api/transactions/%1"_s.arg(session.shopId()),
                { { u"page"_s, u"2"_s }, { u"type"_s, u"sale & purchase"_s },
                    { u"date_from"_s, u"2024-01-31"_s } });
        };

        QVERIFY(call(serviceCall).succeeded());
        const RecordedRequest received = m_server->lastRequest();
        QCOMPARE(received.params.value(u"page"_s), u"2"_s);
        QCOMPARE(received.params.value(u"type"_s), u"sale & purchase"_s);
        QCOMPARE(received.params.value(u"date_from"_s), u"2024-01-31"_s);
    }

    // The name column holds the expected decoded text; an empty name means the read must fail.
    void charsetDecoding_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("forceUtf8");
        QTest::addColumn<QString>("name"); // empty: the connection text is expected

        const QByteArray utf8 = QStringLiteral(R"({"name":"Café"})").toUtf8();
        const QByteArray latin1 = QStringLiteral(R"({"name":"Café"})").toLatin1();

        QTest::newRow("latin1 answer")
            << "application/json; charset=ISO-8859-1"_ba << latin1 << false << u"Café"_s;
        QTest::newRow("quoted charset")
            << R"(application/json; charset="utf-8")"_ba << utf8 << false << u"Café"_s;
        QTest::newRow("no charset means utf-8")
            << "application/json"_ba << utf8 << false << u"Café"_s;
        // When a charset is named it is used even if it is wrong: UTF-8 bytes read as ISO-8859-1
        // turn "é" into two characters.
        QTest::newRow("named charset is obeyed")
            << "text/html; charset=ISO-8859-1"_ba << utf8 << false << u"CafÃ©"_s;
        // forceUtf8 ignores the header's charset and decodes as UTF-8.
        QTest::newRow("forced utf-8 overrides the charset")
            << "text/html; charset=ISO-8859-1"_ba << utf8 << true << u"Café"_s;
        // Bytes that are not valid UTF-8, with no charset named, must fail as unreadable rather
        // than decode loosely.
        QTest::newRow("bytes that are not utf-8")
            << "application/json"_ba << latin1 << false << QString();
    }

    void charsetDecoding()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, forceUtf8);
        QFETCH(QString, name);
        serve(200, body, contentType);
        auto request = ServiceRequest::get(productsPath);
        request.forceUtf8 = forceUtf8;

        const auto response = call(productCall(request));

        if (name.isEmpty()) {
            QCOMPARE(response.error, ServiceTexts::connectionError());
        } else {
            QVERIFY(response.succeeded());
            QCOMPARE(*response.data, name);
        }
    }

    // closedPort gives a port with no listener, so the connection is refused and the caller sees
    // the connection text.
    void refusedConnection()
    {
        m_app->setBaseUrl(u"http://127.0.0.1:%1"_s.arg(FakeServer::closedPort()));

        const auto response = call(productCall(ServiceRequest::get(productsPath)));

        QCOMPARE(response.error, ServiceTexts::connectionError());
    }

    // Two ways the session cannot be read: the store refuses reads, or the shop id is stored with
    // the wrong type.
    void unreadableStore_data()
    {
        QTest::addColumn<bool>("failReads");
        QTest::addColumn<QVariant>("shopId");

        QTest::newRow("store refuses to be read") << true << QVariant(7);
        QTest::newRow("shop id of another type") << false << QVariant(u"sept"_s);
    }

    void unreadableStore()
    {
        QFETCH(bool, failReads);
        QFETCH(QVariant, shopId);
        m_app->preferences.failReads = failReads;
        // insert replaces the 7 that init stored under the same key.
        m_app->preferences.values.insert(u"shopId"_s, shopId);
        serve(200, R"({"name":"ok"})");
        auto serviceCall = productCall({});
        serviceCall.request = [](const Session &session) {
            return ServiceRequest::get(u"/api/products/%1"_s.arg(session.shopId()));
        };

        // The shop id is read when the request lambda runs, so in both rows the failure happens
        // before any byte is sent.
        const auto response = call(serviceCall);

        QCOMPARE(response.error, ServiceTexts::connectionError());
        QVERIFY(m_server->requests().isEmpty());
    }

    // With nothing stored, the token reads as empty and the shop id as 0, so the request goes to
    // /api/products/0 with an empty bearer.
    void emptyStoreSendsEmptyBearerAndShopZero()
    {
        m_app->preferences.values.clear();
        // 401 is answered here so the test can show that an empty token is still sent and still
        // maps to the unauthorized text.
        m_server->answer("GET", u"/api/products/0"_s, { 401, "{}" });
        auto serviceCall = productCall({});
        serviceCall.request = [](const Session &session) {
            return ServiceRequest::get(u"/api/products/%1"_s.arg(session.shopId()));
        };

        QCOMPARE(call(serviceCall).error, ServiceTexts::unauthorized());
        // "Bearer " followed by nothing; the space at the end does not survive the wire.
        QCOMPARE(m_server->lastRequest().header("Authorization").trimmed(), "Bearer"_ba);
    }

    // The raising variant returns the decoded value on 200 and throws ServiceError carrying the
    // same texts the reporting variant would give.
    void raisingVariant_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("raised"); // empty: the value is returned

        QTest::newRow("200 gives the value") << 200 << R"({"name":"Riz"})"_ba << QString();
        QTest::newRow("401") << 401 << "{}"_ba << ServiceTexts::unauthorized();
        QTest::newRow("201") << 201 << R"({"name":"Riz"})"_ba << ServiceTexts::generic();
        QTest::newRow("422 not listed")
            << 422 << R"({"errors":{"a":["b"]}})"_ba << ServiceTexts::generic();
    }

    void raisingVariant()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, raised);
        serve(status, body);
        auto serviceCall = productCall(ServiceRequest::get(productsPath));
        // With the error list cleared, no body is read on failure: 422 with a valid "errors" map
        // still gives the generic text, and 401 still gives the unauthorized text.
        serviceCall.errors = {};

        try {
            const QString name = awaitTask(callServiceOrThrow(m_app->context, serviceCall));
            // Reached only when no exception was thrown, which is correct only for the row that
            // expects no raised text.
            QVERIFY2(raised.isEmpty(), "a refused status must raise");
            QCOMPARE(name, u"Riz"_s);
        } catch (const ServiceError &error) {
            QCOMPARE(error.text(), raised);
        }
    }

    // Errors other than a refused status are not turned into ServiceError: an unreadable 200
    // throws JsonReadError and a refused connection throws ConnectionFailure.
    void raisingVariantPassesFailuresOn()
    {
        serve(200, R"({"name":)");
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
            awaitTask(callServiceOrThrow(
                m_app->context, productCall(ServiceRequest::get(productsPath)))));

        m_app->setBaseUrl(u"http://127.0.0.1:%1"_s.arg(FakeServer::closedPort()));
        QVERIFY_THROWS_EXCEPTION(ConnectionFailure,
            awaitTask(callServiceOrThrow(
                m_app->context, productCall(ServiceRequest::get(productsPath)))));
    }
};

QTEST_GUILESS_MAIN(ServiceCallTest)
#include "tst_service_call.moc"
