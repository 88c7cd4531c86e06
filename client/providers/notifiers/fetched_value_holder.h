#pragma once

// The base of the holders that keep one value fetched from the server (the user, the shop, the
// catalogue, the customers, the unpaid and cancelled lists): loading, ready with the value, or
// failed with the call's error text.
//
// When fetches overlap, the state follows the fetch started last: an earlier answer that arrives
// late is dropped, so the screen never falls back to an older list (or to the previous shop's
// after signing in to another one). A state set directly (setUser...) supersedes the fetches in
// flight the same way.

#include "core/app_context.h"
#include "core/async_value.h"
#include "core/state_holder.h"
#include "providers/notifiers/failure_text.h"
#include "services/api_response.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>
#include <utility>

template <class T> class FetchedValueHolder : public StateHolder<AsyncValue<T>>
{
public:
    using Value = T;

protected:
    // Whether the state shows loading while a fetch runs (the lists) or keeps the last value
    // until the answer comes (the user and the shop).
    enum class WhileFetching { showLoading, keepValue };

    explicit FetchedValueHolder(AppContext &context)
        : m_context(context)
    {
    }

    AppContext &context() const { return m_context; }

    // Runs call and makes its data, through extract, the ready value; its error text makes the
    // state failed, and so does anything raised on the way. Gives the extracted value, or nothing
    // when the call failed. extract must not capture anything that may go before the answer.
    template <class R, class Extract>
    QCoro::Task<std::optional<T>> fetch(
        QCoro::Task<ApiResponse<R>> (*call)(AppContext &), Extract extract, WhileFetching mode)
    {
        const quint64 ticket = ++m_latest;
        if (mode == WhileFetching::showLoading)
            this->setState(AsyncValue<T>::loading());
        const QPointer<QObject> alive(this);
        std::optional<T> result;
        AsyncValue<T> next;
        try {
            ApiResponse<R> response = co_await call(m_context);
            if (response.error) {
                next = AsyncValue<T>::failed(*response.error);
            } else if (!response.data) {
                next = AsyncValue<T>::failed(ServiceTexts::connectionError());
            } else {
                result = extract(std::move(*response.data));
                next = AsyncValue<T>::ready(*result);
            }
        } catch (...) {
            result.reset();
            next = AsyncValue<T>::failed(failureText(std::current_exception()));
        }
        if (alive && ticket == m_latest)
            this->setState(std::move(next));
        co_return result;
    }

    // Sets the state without a request; the fetches in flight no longer change it.
    void replaceState(AsyncValue<T> state)
    {
        ++m_latest;
        this->setState(std::move(state));
    }

private:
    AppContext &m_context;
    quint64 m_latest = 0;
};
