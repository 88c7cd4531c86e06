#pragma once

// The product list of each shop, kept ready to send.
//
// The product list is the most requested answer (every sale screen and stock tool reads the whole
// catalogue), and it only changes when a product, category, picture or stock changes. Each write
// that touches a shop's catalogue bumps that shop's generation after its commit; an answer built
// from the database is stored with the generation read before the database was, so an answer that
// raced with a write is never served afterwards. Only one server process may use a database file.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tamsel
{

class CatalogueCache
{
public:
    // The cached body of a shop, or the one that build() makes now.
    std::shared_ptr<const std::string> productList(
        std::int64_t shopId, const std::function<std::string()> &build);
    void invalidate(std::int64_t shopId);

private:
    struct Entry {
        std::uint64_t generation = 0;
        std::uint64_t builtAt = 0;
        std::shared_ptr<const std::string> body;
    };

    std::mutex m_mutex;
    std::unordered_map<std::int64_t, Entry> m_entries;
};

} // namespace tamsel
