/*
 * Resolves host names on the calling thread through QHostInfo, and races any resolver's lookup
 * against a time limit. runLookup and lookupWithin share a LookupRace through a shared_ptr.
 * Whichever side sets settled first owns the outcome, and the loser leaves it untouched. The race
 * object outlives lookupWithin, so a late lookup still writes into valid memory.
 */
#include "platform/host_resolver.h"

#include "core/timing.h"

#include <QCoro/QCoroSignal>
#include <QHostAddress>
#include <QHostInfo>
#include <QObject>

#include <exception>
#include <memory>

namespace
{

// Receives one QHostInfo answer; deleting it before the answer cancels the delivery.
class HostLookup : public QObject
{
    Q_OBJECT
public:
    std::optional<QHostInfo> info;
Q_SIGNALS:
    void answered();
};

// A lookup racing a time limit: whichever settles first decides, the other is ignored.
class LookupRace : public QObject
{
    Q_OBJECT
public:
    bool settled = false;
    QStringList addresses;
    std::exception_ptr error;
Q_SIGNALS:
    void finished();
};

QCoro::Task<> runLookup(std::shared_ptr<LookupRace> race, HostResolver &resolver, QString host)
{
    QStringList addresses;
    std::exception_ptr error;
    try {
        addresses = co_await resolver.lookup(host);
    } catch (...) {
        error = std::current_exception();
    }
    if (race->settled)
        co_return;
    race->settled = true;
    race->addresses = addresses;
    race->error = error;
    Q_EMIT race->finished();
}

} // namespace

QCoro::Task<QStringList> SystemHostResolver::lookup(QString host)
{
    HostLookup lookup;
    QHostInfo::lookupHost(host, &lookup, [&lookup](const QHostInfo &info) {
        lookup.info = info;
        Q_EMIT lookup.answered();
    });
    // info is tested before awaiting, because an answer set before the await would emit answered
    // while no one is listening.
    if (!lookup.info)
        co_await qCoro(&lookup, &HostLookup::answered);
    if (lookup.info->error() != QHostInfo::NoError)
        throw HostLookupSocketError(lookup.info->errorString().toStdString());
    QStringList addresses;
    const auto found = lookup.info->addresses();
    for (const QHostAddress &address : found)
        addresses << address.toString();
    co_return addresses;
}

QCoro::Task<std::optional<QStringList>> lookupWithin(
    HostResolver &resolver, QString host, std::chrono::milliseconds limit, const Timing &timing)
{
    auto race = std::make_shared<LookupRace>();
    // The task is not awaited: it runs until its first suspension now, so a resolver that answers
    // without suspending settles the race before the check below.
    runLookup(race, resolver, std::move(host));
    if (!race->settled) {
        const auto done = co_await qCoro(race.get(), &LookupRace::finished, timing.scaled(limit));
        // The answer may have come just before the limit with its signal still queued.
        if (!done && !race->settled) {
            race->settled = true;
            co_return std::nullopt;
        }
    }
    // A lookup error that won the race is rethrown here; one that lost is dropped along with its
    // addresses.
    if (race->error)
        std::rethrow_exception(race->error);
    co_return race->addresses;
}

#include "host_resolver.moc"
