#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

#include <chrono>
#include <optional>
#include <stdexcept>

class Timing;

// The system's host-name resolver, behind an interface so the splash can be tested without a
// network.

// The name could not be resolved (no such host, no DNS answer, no network).
class HostLookupSocketError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class HostResolver
{
public:
    virtual ~HostResolver() = default;
    // The addresses of host as texts ("93.184.216.34", "2606:2800::1"), possibly none. Throws
    // HostLookupSocketError when the lookup fails; any other exception means something else broke.
    virtual QCoro::Task<QStringList> lookup(QString host) = 0;
};

// QHostInfo::lookupHost, awaited on the calling thread.
class SystemHostResolver : public HostResolver
{
public:
    QCoro::Task<QStringList> lookup(QString host) override;
};

// Resolves host but gives up after limit (scaled by timing): the addresses, or an empty optional
// when the limit passed first. Errors of the lookup are passed on as they are. A lookup that
// answers after the limit is left to finish on its own and its answer is dropped; the resolver
// must outlive it.
QCoro::Task<std::optional<QStringList>> lookupWithin(
    HostResolver &resolver, QString host, std::chrono::milliseconds limit, const Timing &timing);
