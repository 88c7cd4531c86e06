#pragma once

// The ProviderScope owns every state holder of the application (one scope in main(), one per
// test). A holder is created the first time something reads it and then lives as long as the
// scope, except the holders reached through watch(): those live while at least one
// WatchHandle to them exists, and the next watch after the last handle is gone creates a fresh
// holder. Families of holders (one per transaction id...) are told apart by a key.
//
// A holder type H is built with the first of these constructors it has:
//   H(ProviderScope &, const Key &)   (keyed holders only)
//   H(ProviderScope &)
//   H(const Key &)                    (keyed holders only)
//   H()
// so a holder can read the AppContext and the other holders it depends on. Holders must not
// depend on each other in a cycle.

#include "core/app_context.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <concepts>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

class ProviderScope;

// Where a holder sits in its scope: its type and, for families, its key.
struct HolderSlot {
    std::type_index type;
    QString key;

    friend bool operator<(const HolderSlot &a, const HolderSlot &b)
    {
        return a.type != b.type ? a.type < b.type : a.key < b.key;
    }
};

// Keeps a watched holder alive. Copies share the holder; the holder goes when the last copy
// goes (it is deleted from the event loop, so releasing a handle inside one of the holder's own
// signals is safe). A handle outliving its scope is simply empty.
template <class H> class WatchHandle
{
public:
    WatchHandle() = default;
    WatchHandle(const WatchHandle &other);
    WatchHandle(WatchHandle &&other) noexcept;
    WatchHandle &operator=(WatchHandle other) noexcept;
    ~WatchHandle() { reset(); }

    void reset();
    H *get() const { return m_holder.data(); }
    H *operator->() const { return get(); }
    H &operator*() const { return *get(); }
    explicit operator bool() const { return !m_holder.isNull(); }

private:
    friend class ProviderScope;
    WatchHandle(ProviderScope *scope, HolderSlot slot, H *holder);

    QPointer<ProviderScope> m_scope;
    std::optional<HolderSlot> m_slot;
    QPointer<H> m_holder;
};

class ProviderScope : public QObject
{
    Q_OBJECT
public:
    explicit ProviderScope(AppContext &context, QObject *parent = nullptr);
    ~ProviderScope() override;

    AppContext &context() const { return m_context; }

    // The holder of type H, created on first read; it lives as long as the scope.
    template <class H> H &holder()
    {
        return obtain<H>(
            slotOf<H>(QString()), [this] { return make<H>(*this); }, true);
    }
    template <class H, class Key> H &holder(const Key &key)
    {
        return obtain<H>(
            slotOf<H>(keyText(key)), [this, &key] { return makeKeyed<H>(*this, key); }, true);
    }

    // A handle on the shared holder of type H, created when no handle to it exists.
    template <class H> WatchHandle<H> watch()
    {
        const HolderSlot slot = slotOf<H>(QString());
        H &h = obtain<H>(
            slot, [this] { return make<H>(*this); }, false);
        return WatchHandle<H>(this, slot, &h);
    }
    template <class H, class Key> WatchHandle<H> watch(const Key &key)
    {
        const HolderSlot slot = slotOf<H>(keyText(key));
        H &h = obtain<H>(
            slot, [this, &key] { return makeKeyed<H>(*this, key); }, false);
        return WatchHandle<H>(this, slot, &h);
    }

    // Whether the holder exists now (it is created lazily).
    template <class H> bool contains() const { return find(slotOf<H>(QString())) != nullptr; }
    template <class H, class Key> bool contains(const Key &key) const
    {
        return find(slotOf<H>(keyText(key))) != nullptr;
    }

    int holderCount() const { return int(m_entries.size()); }

private:
    template <class> friend class WatchHandle;

    struct Entry {
        std::unique_ptr<QObject> holder;
        quint64 order = 0;
        int watchers = 0;
        bool pinned = false;
    };

    template <class H> static HolderSlot slotOf(QString key)
    {
        return HolderSlot { std::type_index(typeid(H)), std::move(key) };
    }

    template <class Key> static QString keyText(const Key &key)
    {
        if constexpr (std::integral<Key>)
            return QString::number(key);
        else
            return QString(key);
    }

    template <class H> static std::unique_ptr<H> make(ProviderScope &scope)
    {
        if constexpr (std::constructible_from<H, ProviderScope &>)
            return std::make_unique<H>(scope);
        else
            return std::make_unique<H>();
    }

    template <class H, class Key>
    static std::unique_ptr<H> makeKeyed(ProviderScope &scope, const Key &key)
    {
        if constexpr (std::constructible_from<H, ProviderScope &, const Key &>)
            return std::make_unique<H>(scope, key);
        else if constexpr (std::constructible_from<H, ProviderScope &>)
            return std::make_unique<H>(scope);
        else if constexpr (std::constructible_from<H, const Key &>)
            return std::make_unique<H>(key);
        else
            return std::make_unique<H>();
    }

    template <class H, class Factory> H &obtain(const HolderSlot &slot, Factory &&factory, bool pin)
    {
        QObject *existing = find(slot);
        if (!existing)
            existing = insert(slot, factory());
        if (pin)
            m_entries.at(slot).pinned = true;
        return *static_cast<H *>(existing);
    }

    QObject *find(const HolderSlot &slot) const;
    QObject *insert(const HolderSlot &slot, std::unique_ptr<QObject> holder);
    void addWatcher(const HolderSlot &slot, const QObject *holder);
    void releaseWatcher(const HolderSlot &slot, const QObject *holder);

    AppContext &m_context;
    std::map<HolderSlot, Entry> m_entries;
    quint64 m_created = 0;
    bool m_closing = false;
};

template <class H>
WatchHandle<H>::WatchHandle(ProviderScope *scope, HolderSlot slot, H *holder)
    : m_scope(scope)
    , m_slot(std::move(slot))
    , m_holder(holder)
{
    scope->addWatcher(*m_slot, holder);
}

template <class H>
WatchHandle<H>::WatchHandle(const WatchHandle &other)
    : m_scope(other.m_scope)
    , m_slot(other.m_slot)
    , m_holder(other.m_holder)
{
    if (m_scope && m_holder)
        m_scope->addWatcher(*m_slot, m_holder.data());
}

template <class H>
WatchHandle<H>::WatchHandle(WatchHandle &&other) noexcept
    : m_scope(std::move(other.m_scope))
    , m_slot(std::move(other.m_slot))
    , m_holder(std::move(other.m_holder))
{
    other.m_scope.clear();
    other.m_slot.reset();
    other.m_holder.clear();
}

template <class H> WatchHandle<H> &WatchHandle<H>::operator=(WatchHandle other) noexcept
{
    std::swap(m_scope, other.m_scope);
    std::swap(m_slot, other.m_slot);
    std::swap(m_holder, other.m_holder);
    return *this;
}

template <class H> void WatchHandle<H>::reset()
{
    if (m_scope && m_slot)
        m_scope->releaseWatcher(*m_slot, m_holder.data());
    m_scope.clear();
    m_slot.reset();
    m_holder.clear();
}
