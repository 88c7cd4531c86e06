// Host lookups with a time limit, as the network check of the splash uses them, and the system
// resolver's error mapping.

#include "core/timing.h"
#include "platform/host_resolver.h"
#include "support/await_task.h"
#include "support/fake_host_resolver.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

class HostResolverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // These rows cover lookupWithin's four outcomes. An answer gives the addresses and the time
    // limit passing gives an empty result. A socket failure arrives as HostLookupSocketError and
    // any other failure as some other std::exception.
    void limitedLookup_data()
    {
        QTest::addColumn<FakeHostResolver::Mode>("mode");
        QTest::addColumn<QString>("outcome"); // "addresses", "timeout", "socket", "other"

        QTest::newRow("answer") << FakeHostResolver::Mode::Answer << u"addresses"_s;
        QTest::newRow("no answer within the limit")
            << FakeHostResolver::Mode::Never << u"timeout"_s;
        QTest::newRow("socket error") << FakeHostResolver::Mode::SocketError << u"socket"_s;
        QTest::newRow("other failure") << FakeHostResolver::Mode::OtherError << u"other"_s;
    }

    void limitedLookup()
    {
        QFETCH(FakeHostResolver::Mode, mode);
        QFETCH(QString, outcome);
        FakeHostResolver resolver;
        resolver.mode = mode;
        resolver.addresses = { u"10.0.0.1"_s, u"10.0.0.2"_s };
        const Timing timing(0.001);

        QString got;
        try {
            const auto addresses = awaitTask(
                lookupWithin(resolver, u"probe.example"_s, Timing::hostLookupLimit, timing));
            // An empty result from lookupWithin means the limit passed with no answer.
            got = addresses ? u"addresses"_s : u"timeout"_s;
            if (addresses)
                QCOMPARE(*addresses, resolver.addresses);
        } catch (const HostLookupSocketError &) {
            got = u"socket"_s;
        } catch (const std::exception &) {
            got = u"other"_s;
        }

        QCOMPARE(got, outcome);
        // Every outcome, including the timeout, comes from exactly one lookup of the name, with no
        // retry.
        QCOMPARE(resolver.lookedUp(), QStringList { u"probe.example"_s });
    }

    // After the time limit the fake still holds the abandoned lookup. Releasing it afterwards must
    // not disturb a later lookup, which still has to get its own answer.
    void lateAnswerIsDropped()
    {
        FakeHostResolver resolver;
        resolver.mode = FakeHostResolver::Mode::Never;
        const Timing timing(0.001);
        const auto first
            = awaitTask(lookupWithin(resolver, u"a"_s, Timing::hostLookupLimit, timing));
        QVERIFY(!first);
        QCOMPARE(resolver.waiting(), 1);

        // The abandoned lookup ends now, after its caller gave up; nothing must reach the caller.
        resolver.release();
        QCOMPARE(resolver.waiting(), 0);
        resolver.mode = FakeHostResolver::Mode::Answer;
        const auto second
            = awaitTask(lookupWithin(resolver, u"b"_s, Timing::hostLookupLimit, timing));
        QCOMPARE(second, resolver.addresses);
    }

    // A literal address resolves to itself through the system resolver, while an empty name must
    // raise HostLookupSocketError.
    void systemResolver_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("resolves");
        QTest::newRow("loopback address") << u"127.0.0.1"_s << true;
        QTest::newRow("empty name") << QString() << false;
    }

    void systemResolver()
    {
        QFETCH(QString, host);
        QFETCH(bool, resolves);
        SystemHostResolver resolver;

        if (resolves) {
            QCOMPARE(awaitTask(resolver.lookup(host)), QStringList { host });
        } else {
            QVERIFY_THROWS_EXCEPTION(HostLookupSocketError, awaitTask(resolver.lookup(host)));
        }
    }
};

QTEST_GUILESS_MAIN(HostResolverTest)
#include "tst_host_resolver.moc"
