#pragma once

// What the state-holder tests share: a FakeServer, an application context pointing at it with a
// stored session (token "tok-3", shop 3) and a fresh ProviderScope, destroyed before the context.

#include "core/provider_scope.h"
#include "support/fake_server.h"
#include "support/test_app_context.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

namespace ProviderTest
{

inline constexpr qint64 shopId = 3;

struct Fixture {
    FakeServer server;
    TestAppContext app;
    std::unique_ptr<ProviderScope> scope;

    Fixture()
    {
        app.setBaseUrl(server.baseUrl());
        app.preferences.values = { { QStringLiteral("token"), QStringLiteral("tok-3") },
            { QStringLiteral("shopId"), shopId } };
        scope = std::make_unique<ProviderScope>(app.context);
    }

    void serve(const QByteArray &method, const QString &path, int status, const QByteArray &body)
    {
        server.answer(method, path, { status, body });
    }

    // The requests received for path, in order.
    QList<RecordedRequest> requestsTo(const QString &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : server.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }
};

inline QByteArray bytes(const nlohmann::json &json)
{
    return QByteArray::fromStdString(json.dump());
}

// A list of transactions with these ids (one line-less sale each).
inline nlohmann::json transactions(const QList<int> &ids)
{
    nlohmann::json list = nlohmann::json::array();
    for (int id : ids)
        list.push_back({ { "id", id }, { "total_amount", "1000" }, { "type", "sale" } });
    return list;
}

// One page of GET /api/transactions/{shop}, its summary counting totalSales.
inline QByteArray transactionsPage(
    const QList<int> &ids, int currentPage, int lastPage, double totalSales = 0.0)
{
    return bytes({ { "transactions",
                       { { "data", transactions(ids) }, { "current_page", currentPage },
                           { "last_page", lastPage } } },
        { "summary",
            { { "total_sales", totalSales }, { "total_purchases", 0 }, { "total_profit", 0 },
                { "total_count", ids.size() } } } });
}

} // namespace ProviderTest
