#include "core/provider_scope.h"

#include <algorithm>
#include <vector>

ProviderScope::ProviderScope(AppContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

ProviderScope::~ProviderScope()
{
    // Holders go in the reverse order of their creation, so that a holder built on others
    // (a derived value) goes before them. Handles released meanwhile find nothing to do.
    m_closing = true;
    std::vector<Entry> entries;
    entries.reserve(m_entries.size());
    for (auto &[slot, entry] : m_entries)
        entries.push_back(std::move(entry));
    m_entries.clear();
    std::sort(entries.begin(), entries.end(),
        [](const Entry &a, const Entry &b) { return a.order > b.order; });
    for (Entry &entry : entries)
        entry.holder.reset();
}

QObject *ProviderScope::find(const HolderSlot &slot) const
{
    const auto it = m_entries.find(slot);
    return it == m_entries.end() ? nullptr : it->second.holder.get();
}

QObject *ProviderScope::insert(const HolderSlot &slot, std::unique_ptr<QObject> holder)
{
    // The factory may itself have created this slot through a dependency cycle; the first one
    // built wins and the other is dropped rather than leaving two instances around.
    if (QObject *existing = find(slot))
        return existing;
    Entry entry;
    entry.holder = std::move(holder);
    entry.order = ++m_created;
    QObject *result = entry.holder.get();
    m_entries.emplace(slot, std::move(entry));
    return result;
}

void ProviderScope::addWatcher(const HolderSlot &slot, const QObject *holder)
{
    const auto it = m_entries.find(slot);
    if (it != m_entries.end() && it->second.holder.get() == holder)
        ++it->second.watchers;
}

void ProviderScope::releaseWatcher(const HolderSlot &slot, const QObject *holder)
{
    if (m_closing)
        return;
    const auto it = m_entries.find(slot);
    if (it == m_entries.end() || it->second.holder.get() != holder)
        return;
    Entry &entry = it->second;
    if (--entry.watchers > 0 || entry.pinned)
        return;
    // Deleted from the event loop: the last handle may be released from one of the holder's
    // own signals. The slot is free at once, so the next watch builds a fresh holder. Parented
    // to the scope so that it still goes with the scope if no event loop runs any more.
    QObject *discarded = entry.holder.release();
    m_entries.erase(it);
    discarded->setParent(this);
    discarded->deleteLater();
}
