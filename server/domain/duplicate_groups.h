#pragma once

// Which products of a shop are duplicates of one another: the same name once case and
// surrounding spaces are ignored, and the same kind (an article is never merged into a service).
// In each group the oldest product comes first: it is the one that is kept.

#include "db/records.h"

#include <vector>

namespace tamsel
{

std::vector<std::vector<const ProductRecord *>> duplicateGroups(
    const std::vector<ProductRecord> &products);

} // namespace tamsel
