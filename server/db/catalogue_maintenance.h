#pragma once

// The two catalogue clean-up tools. Both run inside the caller's write transaction and apply
// their changes (they never only simulate).

#include "db/records.h"

#include <QSqlDatabase>

#include <string>
#include <vector>

namespace tamsel
{

struct PriceFixReport {
    std::int64_t scanned = 0;
    std::vector<std::int64_t> fixed; // a missing price was completed
    std::vector<std::int64_t> missingBoth; // still missing after the fix
    std::vector<std::int64_t> missingPurchaseOnly;
    std::vector<std::int64_t> missingSaleOnly;
};

// Completes missing prices (absent or zero) from the product's own history: a missing sale
// price takes the unit price of its latest sale, a missing purchase price the unit price of its
// latest purchase, or else the purchase price recorded on its latest line. Cancelled
// transactions do not count. Services are checked for their sale price only.
PriceFixReport fixMissingPrices(QSqlDatabase &db, std::int64_t shopId, const std::string &now);

struct MergedGroup {
    std::string name;
    std::int64_t keptId = 0;
    std::vector<std::int64_t> deletedIds;
    Milli mergedStock = 0;
};

struct MergeReport {
    std::vector<MergedGroup> groups;
    std::vector<std::string> errors; // groups that could not be merged, left as they were
};

// Merges each group of duplicates (domain/duplicate_groups.h) into its oldest product: the
// stocks are added up, transaction lines and pictures move to it, a price, category or
// description it lacks is taken from the others, and the others are deleted. Each group is
// merged whole or not at all.
MergeReport mergeDuplicates(QSqlDatabase &db, std::int64_t shopId, const std::string &now);

} // namespace tamsel
