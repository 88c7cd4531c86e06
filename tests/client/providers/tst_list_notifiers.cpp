// The holders of the lists fetched whole (catalogue, categories, customers, unpaid and cancelled
// transactions): each loads on first read from its own address, shows loading again at every
// reload (the previous list is not kept), and fails with the call's text, never with a partial
// list.

#include "client/providers/provider_fixture.h"
#include "providers/customer_provider.h"
#include "providers/product_category_provider.h"
#include "providers/product_provider.h"
#include "providers/transaction_canceled_provider.h"
#include "providers/transaction_unpaid_provider.h"
#include "support/await_task.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace ProviderTest;

namespace
{

// One holder seen the same way whatever its record type.
struct ListProbe {
    std::function<QString()> describe; // "loading", "ready: <count>" or "failed: <text>"
    std::function<QCoro::Task<>()> reload;
};

// The value is checked before the error, and anything with neither reads as loading; a list of two
// records gives "ready: 2", whatever the records hold.
template <class T> QString describe(const AsyncValue<QList<T>> &state)
{
    // Only the record count is shown, so a row's expected outcome does not depend on which fields
    // the records carry.
    if (state.hasValue())
        return u"ready: %1"_s.arg(state.value().size());
    if (state.hasError())
        return u"failed: "_s + state.error();
    return u"loading"_s;
}

// Reads (and so creates) the holder named name.
ListProbe probe(const QString &name, ProviderScope &scope)
{
    // The name picks the holder, and any name other than the four checked here falls through to
    // the cancelled-transactions holder at the end.
    if (name == u"products") {
        // The pointer keeps the very instance the scope handed out, so describe and reload both
        // act on the holder whose first load has just been started.
        ProductNotifier *holder = &productProvider(scope);
        // Each reload lambda returns the holder's own task without awaiting it, so the caller can
        // look at the state while the call is still under way.
        return { [holder] { return describe(holder->state()); },
            [holder] { return holder->getAllProducts(); } };
    }
    if (name == u"categories") {
        ProdutCategoryNotifier *holder = &productCategoryProvider(scope);
        return { [holder] { return describe(holder->state()); },
            [holder] { return holder->getAllCategories(); } };
    }
    if (name == u"customers") {
        CustomerNotifier *holder = &customerProvider(scope);
        return { [holder] { return describe(holder->state()); },
            [holder] { return holder->getAllCustomers(); } };
    }
    if (name == u"unpaid") {
        TransactionUnpaidNotifier *holder = &transactionUnpaidProvider(scope);
        return { [holder] { return describe(holder->state()); },
            [holder] { return holder->getAlTransactionsUnpaid(); } };
    }
    TransactionCanceledNotifier *holder = &transactionCanceledProvider(scope);
    return { [holder] { return describe(holder->state()); },
        [holder] { return holder->getAlTransactionsCanceled(); } };
}

} // namespace

// Each row builds its own Fixture serving one answer at one path, so the first load and the reload
// both receive that answer and must end on the same outcome.
class ListNotifiersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three rows per holder: its good body must give "ready: 2", a 401 must give the refusal text,
    // and a 200 with a body of the wrong shape must give the connection-error text.
    void loadsOnFirstReadAndReloads_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");

        // A readable status with an unreadable body is expected to fail with the same text as a
        // connection failure, not with a text naming the bad field.
        const QString connection = u"failed: "_s + ServiceTexts::connectionError();
        // A 401 gives this text whatever the body, here just "{}".
        const QString refused = u"failed: Autorisation requière"_s;
        // Both transaction holders read their list under a "transactions" key, so one good body
        // serves both.
        const QByteArray twoTransactions = R"({"transactions":[{"id":1},{"id":2}]})";
        // Each good body must decode to exactly two records, since every ready row expects a count
        // of 2. Each unreadable body has one wrong type or shape: an id as a string, a name or
        // telephone as a number, a missing key, or an object where a list is expected.
        struct Holder {
            const char *name;
            QString path;
            QByteArray good;
            QByteArray unreadable;
        };
        // The good bodies show that a record with only an id, or even an empty object in the
        // categories list, still counts. So missing fields are accepted where a wrong type is not.
        const QList<Holder> holders = {
            { "products", u"/api/products/3"_s, R"([{"id":1,"name":"Riz"},{"id":2}])",
                R"([{"id":1},{"id":"2"}])" },
            { "categories", u"/api/shops/categories/3"_s, R"([{"id":1,"name":"Céréales"},{}])",
                R"([{"id":1,"name":5}])" },
            { "customers", u"/api/clients/3"_s, R"({"clients":[{"id":1,"name":"Awa"},{"id":2}]})",
                R"({"clients":[{"id":1,"telephone":779144}]})" },
            { "unpaid", u"/api/transactions/3/unpaid"_s, twoTransactions, "{}" },
            { "canceled", u"/api/transactions/3/canceled"_s, twoTransactions,
                R"({"transactions":{"id":1}})" },
        };
        for (const Holder &holder : holders) {
            const QString name = QString::fromLatin1(holder.name);
            // Rows are named after the holder and the case, for example "unpaid refused", so a
            // failing row names both.
            QTest::addRow("%s ready", holder.name)
                << name << holder.path << 200 << holder.good << u"ready: 2"_s;
            QTest::addRow("%s refused", holder.name)
                << name << holder.path << 401 << QByteArray("{}") << refused;
            QTest::addRow("%s unreadable", holder.name)
                << name << holder.path << 200 << holder.unreadable << connection;
        }
    }

    void loadsOnFirstReadAndReloads()
    {
        QFETCH(QString, holder);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        // A fresh Fixture per row keeps the recorded requests of earlier rows out of the count
        // checked below.
        Fixture fixture;
        // This one scripted answer serves every GET to path, the first read and the reload alike.
        fixture.serve("GET", path, status, body);

        // Creating the holder issues the first GET at once, which is why the state can be checked
        // right away.
        const ListProbe list = probe(holder, *fixture.scope);
        // No event has run yet, so the answer cannot have arrived and the state must still be
        // loading.
        QCOMPARE(list.describe(), u"loading"_s);
        // QTRY_COMPARE runs the event loop until the answer is applied or its timeout passes.
        QTRY_COMPARE(list.describe(), outcome);

        QCoro::Task<> reload = list.reload();
        // The state falls back to loading as soon as the reload starts, even from a failure or a
        // full list, so the previous list is not shown meanwhile.
        QCOMPARE(list.describe(), u"loading"_s);
        awaitTask(std::move(reload));
        // The reload got the same answer as the first load, so it must land on the same text. A
        // failure therefore never leaves a partial list behind.
        QCOMPARE(list.describe(), outcome);

        const QList<RecordedRequest> requests = fixture.requestsTo(path);
        // Two requests: the one made on creation and the one made by reload, with nothing
        // repeated.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.first().method, u"GET"_s);
        // The token in the Authorization header comes from the session the Fixture stores.
        QCOMPARE(requests.first().header("Authorization"), "Bearer tok-3");
    }
};

QTEST_GUILESS_MAIN(ListNotifiersTest)
#include "tst_list_notifiers.moc"
