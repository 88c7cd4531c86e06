#include "support/fake_host_resolver.h"

#include <stdexcept>
#include <utility>

// Suspends a lookup until release() resumes it, synchronously (a queued signal would never be
// delivered once the resolver is gone).
struct FakeHostResolver::Release {
    FakeHostResolver *resolver;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) { resolver->m_waiting.push_back(waiting); }
    void await_resume() const noexcept { }
};

FakeHostResolver::~FakeHostResolver()
{
    release();
}

void FakeHostResolver::release()
{
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto handle : waiting)
        handle.resume();
}

QCoro::Task<QStringList> FakeHostResolver::lookup(QString host)
{
    m_lookedUp << host;
    switch (mode) {
    case Mode::Answer: {
        QStringList answer = addresses; // co_return of a member would move it away
        co_return answer;
    }
    case Mode::SocketError:
        throw HostLookupSocketError("Failed host lookup: " + host.toStdString());
    case Mode::OtherError:
        throw std::logic_error("resolver broken");
    case Mode::Never:
        break;
    }
    co_await Release { this };
    // The resolver may be gone by now: touch nothing of it.
    throw HostLookupSocketError("lookup abandoned");
}
