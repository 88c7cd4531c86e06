#pragma once

// The two filters of the transaction list: by type and by date.

enum class TransactionTypeFilter {
    all, // every transaction
    sale, // sales only
    purchase, // purchases only
};

enum class DateFilterMode {
    today, // the current day
    singleDate, // one chosen day
    range, // a chosen period of days
    all, // no date limit
};
