#pragma once

#include "platform/host_resolver.h"

#include <QStringList>

#include <coroutine>
#include <vector>

// A host resolver that answers what the test set: addresses, a lookup (socket) error, another
// failure, or no answer at all. A lookup left without answer ends with a HostLookupSocketError
// when release() is called or the resolver is destroyed, so no coroutine is left hanging (and
// leaking) after a test.
class FakeHostResolver : public HostResolver
{
public:
    enum class Mode { Answer, SocketError, OtherError, Never };

    Mode mode = Mode::Answer;
    QStringList addresses { QStringLiteral("93.184.216.34") };

    FakeHostResolver() = default;
    FakeHostResolver(const FakeHostResolver &) = delete;
    FakeHostResolver &operator=(const FakeHostResolver &) = delete;
    ~FakeHostResolver() override;

    QCoro::Task<QStringList> lookup(QString host) override;

    // The hosts asked for, in order.
    const QStringList &lookedUp() const { return m_lookedUp; }
    // How many lookups are waiting for an answer.
    int waiting() const { return int(m_waiting.size()); }
    // Ends every lookup that is still waiting, with a HostLookupSocketError, right away.
    void release();

private:
    struct Release;
    QStringList m_lookedUp;
    std::vector<std::coroutine_handle<>> m_waiting;
};
