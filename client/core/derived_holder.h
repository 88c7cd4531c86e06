#pragma once

// A holder whose state is computed from other holders and computed again each time one of them
// changes (the user's roles from the shop, one transaction from the loaded list...). It only
// tells its readers when the computed state differs from the previous one, when the state can
// be compared.

#include "core/state_holder.h"

#include <concepts>
#include <functional>
#include <initializer_list>

template <class S> class DerivedHolder : public StateHolder<S>
{
public:
    using Compute = std::function<S()>;

    // The sources must outlive this holder, or be destroyed with it (watch handles it holds).
    DerivedHolder(Compute compute, std::initializer_list<StateHolderBase *> sources,
        QObject *parent = nullptr)
        : StateHolder<S>(compute(), parent)
        , m_compute(std::move(compute))
    {
        for (StateHolderBase *source : sources)
            dependOn(source);
    }

    // Computes the state again now; the holder does this itself when a source changes.
    void recompute()
    {
        S next = m_compute();
        if constexpr (std::equality_comparable<S>) {
            if (next == this->state())
                return;
        }
        this->setState(std::move(next));
    }

protected:
    void dependOn(StateHolderBase *source)
    {
        QObject::connect(source, &StateHolderBase::changed, this, [this] { recompute(); });
    }

private:
    Compute m_compute;
};
