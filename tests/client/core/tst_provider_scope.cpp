// The scope of state holders: lazy creation, one shared holder per type (and key), watched
// holders discarded with their last handle, derived values kept up to date.

#include "core/derived_holder.h"
#include "core/provider_scope.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace
{

// Holders record their constructions and destructions here, so tests can check order and count.
// init() clears it before each test function.
QStringList g_events; // constructions and destructions, in order

class CounterHolder : public StateHolder<int>
{
public:
    // The scope passes itself to holder constructors that take a ProviderScope&. Keeping
    // scope.context() lets the test check that the scope hands over the AppContext it was built
    // with.
    explicit CounterHolder(ProviderScope &scope)
        : m_context(&scope.context())
    {
        g_events << QStringLiteral("+counter");
    }
    ~CounterHolder() override { g_events << QStringLiteral("-counter"); }
    void set(int value) { setState(value); }
    AppContext *m_context;
};

class KeyedHolder : public StateHolder<qint64>
{
public:
    // The key given to scope.holder<KeyedHolder>(key) becomes the holder's state, so the holder
    // for 7 reads 7.
    KeyedHolder(ProviderScope &, const qint64 &key)
        : StateHolder<qint64>(key)
    {
    }
};

// Built without the scope: the scope falls back to the default constructor.
class PlainHolder : public StateHolder<QString>
{
};

// Twice the counter, built on it.
class DoubleHolder : public DerivedHolder<int>
{
public:
    // DoubleHolder asks the scope for CounterHolder while it is itself being built, so the counter
    // is created and logged first. The lambda computes twice the counter's state. Naming the
    // counter as a source lets DerivedHolder recompute when the counter changes.
    explicit DoubleHolder(ProviderScope &scope)
        : DerivedHolder<int>(
            [&counter = scope.holder<CounterHolder>()] { return 2 * counter.state(); },
            { &scope.holder<CounterHolder>() })
    {
        g_events << QStringLiteral("+double");
    }
    ~DoubleHolder() override { g_events << QStringLiteral("-double"); }
};

// A holder discarded when nothing watches it; its source is watched in turn.
class WatchedDoubleHolder : public DerivedHolder<int>
{
public:
    // Delegating lets scope.watch be called once. Its handle serves the lambda and the source
    // list, then is moved into m_source.
    explicit WatchedDoubleHolder(ProviderScope &scope)
        : WatchedDoubleHolder(scope.watch<CounterHolder>())
    {
    }

private:
    // The base is initialised before the member, so source.get() is read before source is moved
    // into m_source.
    explicit WatchedDoubleHolder(WatchHandle<CounterHolder> source)
        : DerivedHolder<int>(
            [counter = source.get()] { return 2 * counter->state(); }, { source.get() })
        , m_source(std::move(source))
    {
    }
    // m_source keeps the counter watched for as long as this derived holder lives.
    WatchHandle<CounterHolder> m_source;
};

} // namespace

class TestProviderScope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { g_events.clear(); }
    void createsOnFirstReadAndShares();
    void keyedFamilies();
    void watchedHolderGoesWithLastHandle();
    void releasingInsideOwnSignal();
    void pinnedHolderOutlivesWatches();
    void watchedSourcesChain();
    void handleOutlivesScope();
    void destroysInReverseOrder();
    void derivedRecomputesOnlyOnChange();
};

void TestProviderScope::createsOnFirstReadAndShares()
{
    AppContext context;
    ProviderScope scope(context);
    QVERIFY(!scope.contains<CounterHolder>());
    QCOMPARE(scope.holderCount(), 0);

    CounterHolder &first = scope.holder<CounterHolder>();
    QVERIFY(scope.contains<CounterHolder>());
    QCOMPARE(&scope.holder<CounterHolder>(), &first);
    QCOMPARE(first.m_context, &context);
    QCOMPARE(g_events, QStringList { QStringLiteral("+counter") });

    // PlainHolder has no constructor taking the scope, yet the scope still builds it, bringing the
    // count to 2.
    scope.holder<PlainHolder>();
    QCOMPARE(scope.holderCount(), 2);
}

void TestProviderScope::keyedFamilies()
{
    AppContext context;
    ProviderScope scope(context);
    KeyedHolder &seven = scope.holder<KeyedHolder>(qint64(7));
    KeyedHolder &eight = scope.holder<KeyedHolder>(qint64(8));
    QVERIFY(&seven != &eight);
    QCOMPARE(seven.state(), 7);
    QCOMPARE(&scope.holder<KeyedHolder>(qint64(7)), &seven);
    QVERIFY(scope.contains<KeyedHolder>(qint64(8)));
    QVERIFY(!scope.contains<KeyedHolder>(qint64(9)));
    // The same key of another type is another holder.
    QVERIFY(!scope.contains<CounterHolder>(qint64(7)));
}

void TestProviderScope::watchedHolderGoesWithLastHandle()
{
    AppContext context;
    ProviderScope scope(context);
    auto first = scope.watch<CounterHolder>();
    WatchHandle<CounterHolder> second = scope.watch<CounterHolder>();
    QCOMPARE(first.get(), second.get());
    first->set(5);
    QPointer<CounterHolder> watched = first.get();

    // Every handle must go before the watched holder leaves the scope. Resetting first, then
    // second, leaves the copy as the last handle.
    first.reset();
    QVERIFY(!first);
    QVERIFY(scope.contains<CounterHolder>());
    // A copy counts as a handle of its own, so the holder stays after second is cleared.
    WatchHandle<CounterHolder> copy = second; // copies share
    second = {};
    QVERIFY(scope.contains<CounterHolder>());
    copy.reset();
    QVERIFY(!scope.contains<CounterHolder>());
    QTRY_VERIFY(watched.isNull());

    // A new watch after the holder was discarded builds a fresh counter. Its state is back to 0,
    // and "+counter" appears twice.
    auto fresh = scope.watch<CounterHolder>();
    QCOMPARE(fresh->state(), 0);
    QCOMPARE(g_events.count(QStringLiteral("+counter")), 2);
}

void TestProviderScope::releasingInsideOwnSignal()
{
    AppContext context;
    ProviderScope scope(context);
    auto handle = scope.watch<CounterHolder>();
    CounterHolder *holder = handle.get();
    int heard = 0;
    // The slot drops the last handle while the holder is still emitting changed. The holder leaves
    // the scope at once, but its deletion waits for the event loop, which the QTRY below observes.
    QObject::connect(holder, &StateHolderBase::changed, holder, [&] {
        ++heard;
        handle.reset(); // the screen closes on what it reads
    });
    holder->set(1);
    QCOMPARE(heard, 1);
    QVERIFY(!scope.contains<CounterHolder>());
    QPointer<CounterHolder> gone = holder;
    QTRY_VERIFY(gone.isNull());
}

void TestProviderScope::pinnedHolderOutlivesWatches()
{
    AppContext context;
    ProviderScope scope(context);
    // A holder read through holder<>() stays in the scope after every watch on it ends.
    CounterHolder &pinned = scope.holder<CounterHolder>();
    {
        auto handle = scope.watch<CounterHolder>();
        QCOMPARE(handle.get(), &pinned);
    }
    QVERIFY(scope.contains<CounterHolder>());
    QCOMPARE(&scope.holder<CounterHolder>(), &pinned);
}

void TestProviderScope::watchedSourcesChain()
{
    AppContext context;
    ProviderScope scope(context);
    // Building the derived holder watches CounterHolder, so the counter enters the scope with it.
    auto derived = scope.watch<WatchedDoubleHolder>();
    QVERIFY(scope.contains<CounterHolder>());
    // This temporary handle ends at the end of the statement, but m_source still watches the
    // counter, so 2 × 21 gives 42.
    scope.watch<CounterHolder>()->set(21);
    QCOMPARE(derived->state(), 42);

    // The derived holder held the only handle on its source: both go.
    derived.reset();
    QVERIFY(!scope.contains<WatchedDoubleHolder>());
    QTRY_COMPARE(g_events.count(QStringLiteral("-counter")), 1);
    QVERIFY(!scope.contains<CounterHolder>());
}

void TestProviderScope::handleOutlivesScope()
{
    AppContext context;
    // The handle is declared outside the scope it comes from. Once the scope is destroyed, the
    // handle reads as empty, and resetting it records no second destruction.
    WatchHandle<CounterHolder> handle;
    {
        ProviderScope scope(context);
        handle = scope.watch<CounterHolder>();
        QVERIFY(handle);
    }
    QVERIFY(!handle);
    handle.reset();
    QCOMPARE(g_events, (QStringList { QStringLiteral("+counter"), QStringLiteral("-counter") }));
}

void TestProviderScope::destroysInReverseOrder()
{
    AppContext context;
    {
        ProviderScope scope(context);
        scope.holder<DoubleHolder>(); // builds the counter first, while being built
    }
    // Destruction runs in the reverse order of construction, so the derived holder goes before the
    // counter it reads.
    QCOMPARE(g_events,
        (QStringList { QStringLiteral("+counter"), QStringLiteral("+double"),
            QStringLiteral("-double"), QStringLiteral("-counter") }));
}

void TestProviderScope::derivedRecomputesOnlyOnChange()
{
    AppContext context;
    ProviderScope scope(context);
    CounterHolder &counter = scope.holder<CounterHolder>();
    counter.set(3);
    DoubleHolder &doubled = scope.holder<DoubleHolder>();
    QCOMPARE(doubled.state(), 6);
    QSignalSpy changes(&doubled, &StateHolderBase::changed);

    counter.set(4);
    QCOMPARE(doubled.state(), 8);
    QCOMPARE(changes.count(), 1);
    // Setting 4 again still notifies the derived holder. The recomputed 8 equals the held value,
    // so changed is not emitted a second time.
    counter.set(4); // the source tells again, the derived value is the same
    QCOMPARE(changes.count(), 1);
}

QTEST_GUILESS_MAIN(TestProviderScope)
#include "tst_provider_scope.moc"
