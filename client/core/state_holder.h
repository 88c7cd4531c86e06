#pragma once

// A state holder keeps one immutable state and tells its readers when it is replaced. Screens
// connect to changed() and redraw from state(); a holder never edits its state in place.
// moc does not process templates, so the signal lives in the non-template base.

#include <QObject>

#include <utility>

class StateHolderBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

template <class S> class StateHolder : public StateHolderBase
{
public:
    using State = S;

    explicit StateHolder(S initial = S(), QObject *parent = nullptr)
        : StateHolderBase(parent)
        , m_state(std::move(initial))
    {
    }

    const S &state() const { return m_state; }

protected:
    // Replaces the whole state and tells every reader, even when the new state equals the old
    // one: a reload that brings the same list still ends a refresh.
    void setState(S state)
    {
        m_state = std::move(state);
        Q_EMIT changed();
    }

private:
    S m_state;
};
