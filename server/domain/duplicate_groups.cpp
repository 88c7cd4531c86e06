/*
 * Groups products whose name, once trimmed and case-folded, and whose type are the same. Only
 * groups of two or more are kept. Each group is sorted oldest first by creation time, with id
 * breaking ties, and the groups are ordered by the id of their first member. The pointers point
 * into the caller's vector, so that vector must outlive the result and must not be resized.
 */
#include "domain/duplicate_groups.h"

#include <QString>

#include <algorithm>
#include <map>

namespace tamsel
{

std::vector<std::vector<const ProductRecord *>> duplicateGroups(
    const std::vector<ProductRecord> &products)
{
    std::map<std::pair<QString, std::string>, std::vector<const ProductRecord *>> byKey;
    for (const ProductRecord &product : products) {
        const QString key = QString::fromStdString(product.name).trimmed().toCaseFolded();
        byKey[{ key, product.type }].push_back(&product);
    }
    std::vector<std::vector<const ProductRecord *>> groups;
    for (auto &[key, members] : byKey) {
        if (members.size() < 2)
            continue;
        // The id tie-break gives two products created at the same instant the same order on every
        // call.
        std::sort(members.begin(), members.end(), [](const auto *a, const auto *b) {
            return std::tie(a->createdAt, a->id) < std::tie(b->createdAt, b->id);
        });
        groups.push_back(members);
    }
    std::sort(groups.begin(), groups.end(),
        [](const auto &a, const auto &b) { return a.front()->id < b.front()->id; });
    return groups;
}

} // namespace tamsel
