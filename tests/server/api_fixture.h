/*
 * Starts one server per fixture, inside this process and over a temporary directory that holds
 * both the database and the picture storage, with a manual clock and a captured log. Tests reach
 * that server in two ways: HTTP calls through get/post/put/del and their form, raw and multipart
 * forms, and direct database access through addShop, addProduct, stockOf and countRows. Direct
 * writes skip the server, so addProduct clears the server's catalogue cache for that shop. Every
 * HTTP helper turns the httplib result into a Reply through finish. A failed connection gives
 * status 0, and a body that is not JSON gives a discarded json value. The destructor stops the
 * server before any member is destroyed.
 */
#pragma once

// A tamsel-server running in-process on 127.0.0.1 (port chosen by the system) over a temporary
// database, with a manual clock, and the HTTP calls the API tests make to it.

#include "db/account_store.h"
#include "db/catalogue_store.h"
#include "db/write_transaction.h"
#include "domain/clock.h"
#include "domain/password_hash.h"
#include "domain/timestamps.h"
#include "http/tamsel_server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tamsel::testing
{

// The answer to one HTTP call, as finish builds it from the httplib result.
struct Reply {
    int status = 0;
    std::string body;
    std::string contentType;
    nlohmann::json json; // discarded when the body is not JSON

    // False for any body that is not a JSON object, including a discarded parse, so callers can
    // test a key without risking an exception from at().
    bool has(const char *key) const { return json.is_object() && json.contains(key); }
};

// Filled by addShop; a token is an empty string when its login was refused.
struct ShopAccounts {
    std::int64_t shopId = 0;
    std::string managerToken;
    std::string cashierToken;
};

// The one password addShop gives every account and the default password of login().
inline const std::string kPassword = "secret-123";

class ApiFixture
{
public:
    // Member order matters here: m_dir and m_clock are declared before m_server, so the database
    // path, the storage path and the clock pointer handed to the server are valid while it is
    // built and while it runs.
    ApiFixture()
        : m_clock(QDateTime(QDate(2026, 3, 15), QTime(10, 0)))
    {
        ServerOptions options;
        options.databasePath = m_dir.filePath(QStringLiteral("tamsel.sqlite"));
        options.storageDir = m_dir.filePath(QStringLiteral("storage"));
        // Port 0 lets the system choose a free port; start() returns the port actually bound, and
        // client() connects to it.
        options.port = 0;
        options.threads = 8;
        options.passwordCost = PasswordCost::minimal();
        options.clock = &m_clock;
        // The sink may be called from the server's 8 worker threads while a test reads log(), so
        // each append takes m_logMutex.
        options.logSink = [this](const std::string &line) {
            std::lock_guard lock(m_logMutex);
            m_log.push_back(line);
        };
        m_server = std::make_unique<TamselServer>(options);
        // Any call on the server must come after this start().
        m_port = m_server->start();
    }

    // stop() runs in the destructor body, before members are destroyed, so the clock, the log sink
    // and the temporary directory stay valid while the server shuts down.
    ~ApiFixture() { m_server->stop(); }

    ManualClock &clock() { return m_clock; }
    Database &database() { return m_server->database(); }
    QString storageDir() const { return m_dir.filePath(QStringLiteral("storage")); }
    int port() const { return m_port; }

    // Returns a copy taken under the lock, so the caller can scan it while the server keeps
    // logging.
    std::vector<std::string> log()
    {
        std::lock_guard lock(m_logMutex);
        return m_log;
    }

    // A shop with a manager "<prefix>-gerant" and a cashier "<prefix>-caissier", both signed in.
    ShopAccounts addShop(const std::string &prefix)
    {
        // The shop and both users go in one write transaction, and the logins only run after
        // commit(), when the server can see the rows.
        QSqlDatabase db = database().connection();
        WriteTransaction tx(db);
        const std::string now = storedTime(m_clock.now());
        NewShop shop;
        shop.name = prefix + " boutique";
        const std::int64_t shopId = insertShop(tx.db(), shop, now);
        NewUser user;
        user.shopId = shopId;
        // The hash uses the same minimal cost the server is configured with. The one NewUser is
        // reused, and only the username and roles change between the two inserts.
        user.passwordHash = hashPassword(kPassword, PasswordCost::minimal());
        user.username = prefix + "-gerant";
        user.roles = { "Gestionnaire" };
        insertUser(tx.db(), user, now);
        user.username = prefix + "-caissier";
        user.roles = { "Caissier" };
        insertUser(tx.db(), user, now);
        tx.commit();
        // Both tokens come from real HTTP logins, so each account already has one session (one
        // access_tokens row) when addShop returns.
        return ShopAccounts { shopId, login(prefix + "-gerant"), login(prefix + "-caissier") };
    }

    std::string login(const std::string &username, const std::string &password = kPassword)
    {
        // Sent with an empty token, so headers() adds no Authorization header.
        const Reply reply = post("/api/auth/login", {},
            nlohmann::json { { "username", username }, { "password", password } });
        // A refusal returns an empty string. Callers use empty() to tell a refused password from
        // an accepted one.
        if (reply.status != 200)
            return {};
        return reply.json.at("token").get<std::string>();
    }

    // A product written straight into the database (stock in whole units).
    std::int64_t addProduct(std::int64_t shopId, const std::string &name, std::optional<Cents> sale,
        std::optional<Cents> purchase, std::int64_t stock, const std::string &type = "product")
    {
        QSqlDatabase db = database().connection();
        WriteTransaction tx(db);
        ProductFields fields;
        fields.name = name;
        fields.type = type;
        fields.salePrice = sale;
        fields.purchasePrice = purchase;
        // Whole units are stored in thousandths: a stock of 10 becomes 10000 in stock_milli.
        fields.stock = stock * 1000;
        const std::int64_t id = insertProduct(tx.db(), shopId, fields, storedTime(m_clock.now()));
        tx.commit();
        // The row was written behind the server's back. Without this call the server's cached
        // product list for the shop could leave the new product out.
        m_server->context().catalogue.invalidate(shopId);
        return id;
    }

    Reply get(const std::string &path, const std::string &token)
    {
        return finish(client().Get(path.c_str(), headers(token)));
    }
    Reply del(const std::string &path, const std::string &token)
    {
        return finish(client().Delete(path.c_str(), headers(token)));
    }
    Reply post(const std::string &path, const std::string &token, const nlohmann::json &body)
    {
        return finish(client().Post(path.c_str(), headers(token), body.dump(), "application/json"));
    }
    Reply put(const std::string &path, const std::string &token, const nlohmann::json &body)
    {
        return finish(client().Put(path.c_str(), headers(token), body.dump(), "application/json"));
    }
    Reply postRaw(const std::string &path, const std::string &token, const std::string &body,
        const std::string &contentType)
    {
        return finish(client().Post(path.c_str(), headers(token), body, contentType.c_str()));
    }
    Reply postForm(const std::string &path, const std::string &token, const httplib::Params &form)
    {
        return finish(client().Post(path.c_str(), headers(token), form));
    }
    Reply postMultipart(const std::string &path, const std::string &token,
        const httplib::MultipartFormDataItems &items)
    {
        return finish(client().Post(path.c_str(), headers(token), items));
    }

    // The stock of a product in whole units, read from the database.
    std::int64_t stockOf(std::int64_t productId)
    {
        QSqlDatabase db = database().connection();
        QSqlQuery q(db);
        // The integer division truncates the stored thousandths: 9500 reads as 9. The value
        // -999999 comes back when the query fails or the id has no row.
        q.prepare(QStringLiteral("SELECT stock_milli FROM products WHERE id = ?"));
        q.addBindValue(static_cast<qlonglong>(productId));
        if (!q.exec() || !q.next())
            return -999999;
        return q.value(0).toLongLong() / 1000;
    }

    // The number of rows of a table (our own table names only).
    std::int64_t countRows(const char *table)
    {
        QSqlDatabase db = database().connection();
        QSqlQuery q(db);
        // The table name is pasted into the SQL text unquoted, so only literal names from the
        // tests belong here. Returns -1 when the query fails.
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)) || !q.next())
            return -1;
        return q.value(0).toLongLong();
    }

    // Each call builds a new client with a 30-second read timeout. Tests that need headers() to be
    // left out call it directly.
    httplib::Client client()
    {
        httplib::Client c("127.0.0.1", m_port);
        c.set_read_timeout(30);
        return c;
    }

private:
    // An empty token leaves out Authorization entirely. Anything else is sent as "Bearer <token>".
    static httplib::Headers headers(const std::string &token)
    {
        httplib::Headers h { { "Accept", "application/json" } };
        if (!token.empty())
            h.emplace("Authorization", "Bearer " + token);
        return h;
    }

    // A call that got no answer keeps status 0 and puts the httplib error text in body, so a
    // status check fails with a readable cause.
    static Reply finish(const httplib::Result &result)
    {
        Reply reply;
        if (!result) {
            reply.body = httplib::to_string(result.error()); // status 0: no answer
            return reply;
        }
        reply.status = result->status;
        reply.body = result->body;
        reply.contentType = result->get_header_value("Content-Type");
        // Parsing with exceptions turned off yields a discarded value on a non-JSON body instead
        // of throwing.
        reply.json = nlohmann::json::parse(reply.body, nullptr, false);
        return reply;
    }

    QTemporaryDir m_dir;
    ManualClock m_clock;
    std::unique_ptr<TamselServer> m_server;
    int m_port = 0;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

// Small pictures the tests upload.
inline std::string pngBytes(std::size_t padding = 0)
{
    // The fixed 8-byte signature followed by 16 + padding zero bytes, so pngBytes() is 24 bytes
    // and pngBytes(100) is 124.
    std::string bytes("\x89PNG\r\n\x1A\n", 8);
    bytes += std::string(16 + padding, '\0');
    return bytes;
}

inline std::string jpegBytes(std::size_t size = 64)
{
    std::string bytes("\xFF\xD8\xFF\xE0", 4);
    // The 4 header bytes, then 'j' fill up to size. Sizes below 4 still give the 4 header bytes.
    bytes.resize(std::max<std::size_t>(size, 4), 'j');
    return bytes;
}

} // namespace tamsel::testing
