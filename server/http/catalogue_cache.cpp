/*
 * Caches one product-list body per shop, stored with the generation read before building.
 * invalidate bumps the generation and drops the body. The mutex is released while build() runs, so
 * two requests may build at once.
 */
#include "http/catalogue_cache.h"

namespace tamsel
{

std::shared_ptr<const std::string> CatalogueCache::productList(
    std::int64_t shopId, const std::function<std::string()> &build)
{
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        Entry &entry = m_entries[shopId];
        // A body is served only if it was built at the current generation.
        if (entry.body && entry.builtAt == entry.generation)
            return entry.body;
        generation = entry.generation;
    }
    auto body = std::make_shared<const std::string>(build());
    {
        std::lock_guard lock(m_mutex);
        Entry &entry = m_entries[shopId];
        // If invalidate ran during build(), the generation has moved on, so this body is returned
        // to its caller but not cached.
        if (entry.generation == generation) {
            entry.body = body;
            entry.builtAt = generation;
        }
    }
    return body;
}

void CatalogueCache::invalidate(std::int64_t shopId)
{
    std::lock_guard lock(m_mutex);
    Entry &entry = m_entries[shopId];
    ++entry.generation;
    entry.body.reset();
}

} // namespace tamsel
