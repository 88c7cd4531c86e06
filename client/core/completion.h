#pragma once

// A one-shot result that a coroutine can co_await: the navigator, dialogs and sheets hand one
// out when they show something and complete it when it closes. The waiting coroutine is always
// resumed from the event loop, never from inside the call that completed it, so the code after
// the co_await never runs in the middle of a navigator operation or a widget's destructor.
// Copies share the same state; only one coroutine may wait on it.

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

template <class T> class Completion
{
public:
    Completion()
        : m_state(std::make_shared<State>())
    {
    }

    // The first call decides the result; later calls are ignored. An empty value means
    // "closed without a result".
    void complete(std::optional<T> value = std::nullopt) const
    {
        if (m_state->done)
            return;
        m_state->done = true;
        m_state->value = std::move(value);
        if (m_state->waiter)
            resumeLater(std::exchange(m_state->waiter, {}));
    }

    bool isDone() const { return m_state->done; }

    auto operator co_await() const
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->done; }
            void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
            std::optional<T> await_resume() { return std::move(state->value); }
        };
        return Awaiter { m_state };
    }

private:
    struct State {
        bool done = false;
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };

    static void resumeLater(std::coroutine_handle<> handle)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }

    std::shared_ptr<State> m_state;
};
