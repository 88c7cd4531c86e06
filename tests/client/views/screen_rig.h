#pragma once

// What the screen tests share: a FakeServer, an application context pointing at it with a stored
// session (token "tok-3", shop 3), a fresh ProviderScope and a navigator shown in its own window.
// Members are destroyed in reverse order: the screens go before the holders they read.

#include "core/navigator.h"
#include "core/provider_scope.h"
#include "support/fake_server.h"
#include "support/test_app_context.h"
#include "views/widgets/notice_bar.h"

#include <QList>
#include <QNetworkReply>
#include <QString>
#include <QTest>

#include <nlohmann/json.hpp>

namespace ScreenTest
{

inline constexpr qint64 shopId = 3;

inline QByteArray bytes(const nlohmann::json &json)
{
    return QByteArray::fromStdString(json.dump());
}

struct Rig {
    FakeServer server;
    TestAppContext app;
    ProviderScope scope { app.context };
    Navigator navigator;

    // storedSession: whether the store holds a token and a shop id to begin with.
    explicit Rig(bool storedSession = true)
    {
        app.setBaseUrl(server.baseUrl());
        if (storedSession) {
            app.preferences.values = { { QStringLiteral("token"), QStringLiteral("tok-3") },
                { QStringLiteral("shopId"), shopId } };
        }
        window()->resize(520, 860);
        // Notices keep their real time so that a test can still read one after a few turns
        // of the event loop; nothing waits for them to go.
        NoticeBarHost::install(window(), Timing());
    }

    QWidget *window() const { return navigator.widget(); }

    // Shows the window with screen as its first screen.
    bool start(Screen *screen)
    {
        navigator.push(screen);
        window()->show();
        return QTest::qWaitForWindowExposed(window());
    }

    void serve(const QByteArray &method, const QString &path, int status, const QByteArray &body)
    {
        server.answer(method, path, { status, body });
    }

    QList<RecordedRequest> requestsTo(const QString &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : server.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    // Waits until no request is in flight (a holder's first load may still run when a test has
    // seen what it wanted), so that no call is cut off half-way when the rig goes.
    bool settle()
    {
        return QTest::qWaitFor(
            [this] { return app.network.findChildren<QNetworkReply *>().isEmpty(); });
    }

    // The notice bar on show, or null.
    NoticeBar *notice() const { return NoticeBarHost::of(window())->current(); }
    QString noticeText() const { return notice() ? notice()->text() : QString(); }
};

} // namespace ScreenTest
