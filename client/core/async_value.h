#pragma once

// A value fetched from the server: still loading, ready with its value, or failed with the
// error text to show. State holders keep their data in this form and screens draw each case.

#include <QString>

#include <type_traits>
#include <utility>
#include <variant>

template <class T> class AsyncValue
{
public:
    // A default AsyncValue is loading: that is how every holder starts.
    AsyncValue() = default;

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue ready(T value)
    {
        AsyncValue result;
        result.m_state.template emplace<Ready>(Ready { std::move(value) });
        return result;
    }
    static AsyncValue failed(QString text)
    {
        AsyncValue result;
        result.m_state.template emplace<Failed>(Failed { std::move(text) });
        return result;
    }

    bool isLoading() const { return std::holds_alternative<Loading>(m_state); }
    bool hasValue() const { return std::holds_alternative<Ready>(m_state); }
    bool hasError() const { return std::holds_alternative<Failed>(m_state); }

    // Only valid when hasValue(); reading another state is a programming error.
    const T &value() const { return std::get<Ready>(m_state).value; }
    // The error text when failed, an empty text otherwise.
    QString error() const
    {
        const auto *failed = std::get_if<Failed>(&m_state);
        return failed ? failed->text : QString();
    }

    // The value when ready, otherwise the fallback.
    T valueOr(T fallback) const { return hasValue() ? value() : std::move(fallback); }

    // The same state with the value transformed; loading and failures pass through.
    template <class F>
    auto map(F &&transform) const -> AsyncValue<std::invoke_result_t<F, const T &>>
    {
        using U = std::invoke_result_t<F, const T &>;
        if (hasValue())
            return AsyncValue<U>::ready(std::forward<F>(transform)(value()));
        if (hasError())
            return AsyncValue<U>::failed(error());
        return AsyncValue<U>::loading();
    }

    friend bool operator==(const AsyncValue &, const AsyncValue &) = default;

private:
    struct Loading {
        friend bool operator==(const Loading &, const Loading &) = default;
    };
    struct Ready {
        T value;
        friend bool operator==(const Ready &, const Ready &) = default;
    };
    struct Failed {
        QString text;
        friend bool operator==(const Failed &, const Failed &) = default;
    };

    std::variant<Loading, Ready, Failed> m_state;
};
