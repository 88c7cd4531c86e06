// The paged transaction list's state: its starting value and the copyWith rules the list holder
// relies on (a failure is cleared by any change, clearDateFilter wins over given dates, the
// summary only changes with a full reload).

#include "models/transaction_state.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

// A fixed day keeps the initial filter dates predictable. midnight is the start of that day in
// local time, and firstOfMonth is the range start that busyState sets.
const QDate today(2024, 5, 2);
const QDateTime midnight(today, QTime(0, 0));
const QDateTime firstOfMonth(QDate(2024, 5, 1), QTime(0, 0));

// Only the id is set, which is enough to tell two transaction lists apart when they are compared.
Transaction transactionWithId(qint64 id)
{
    Transaction transaction;
    transaction.id = id;
    return transaction;
}

// A state far from the initial one in every field, with a failure shown.
TransactionState busyState()
{
    TransactionState state = TransactionState::initial(today);
    state.transactions = { transactionWithId(1), transactionWithId(2) };
    // Aggregate initialisation in the summary's field order, so the values are positional.
    state.summary = { 5000.0, 2000.0, 1200.0, 2 };
    state.currentPage = 2;
    state.lastPage = 4;
    state.isRefreshing = true;
    state.isLoadingMore = true;
    state.error = u"Autorisation requière"_s;
    state.dateFilterMode = DateFilterMode::range;
    state.filterType = TransactionTypeFilter::sale;
    // filterDateTo is left at the initial midnight, so the two bounds differ and a swapped bound
    // would be caught.
    state.filterDateFrom = firstOfMonth;
    return state;
}

} // namespace

class TestTransactionState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialState();
    void copyWith_data();
    void copyWith();
};

// A new state puts both date bounds at local midnight of the given day, in today mode. It starts
// on page 1 of 1 with nothing loading, no error and no type filter.
void TestTransactionState::initialState()
{
    const TransactionState state = TransactionState::initial(today);
    QVERIFY(state.transactions.isEmpty());
    QCOMPARE(state.summary, TransactionSummary());
    QCOMPARE(state.currentPage, 1);
    QCOMPARE(state.lastPage, 1);
    QVERIFY(!state.isRefreshing && !state.isLoadingMore);
    QVERIFY(!state.error);
    QCOMPARE(state.filterDateFrom, midnight);
    QCOMPARE(state.filterDateTo, midnight);
    QCOMPARE(state.filterDateFrom->timeSpec(), Qt::LocalTime);
    QCOMPARE(state.dateFilterMode, DateFilterMode::today);
    QCOMPARE(state.filterType, TransactionTypeFilter::all);
}

// Every expected state is a copy of busyState with only the fields the row's changes name edited.
// expected is reset to busy before each row so that edits from one row never leak into the next.
// Unless the changes carry an error, the error is cleared.
void TestTransactionState::copyWith_data()
{
    QTest::addColumn<TransactionStateChanges>("changes");
    QTest::addColumn<TransactionState>("expected"); // from busyState()

    const TransactionState busy = busyState();
    TransactionState expected = busy;

    expected.error.reset();
    QTest::newRow("no change still clears the error") << TransactionStateChanges {} << expected;

    expected = busy;
    expected.error = u"Erreur de connexion/communication avec server"_s;
    expected.isRefreshing = false;
    // Setting an error and another field in the same change keeps both.
    QTest::newRow("a new error is kept")
        << TransactionStateChanges { .isRefreshing = false, .error = expected.error } << expected;

    expected = busy;
    expected.error.reset();
    expected.transactions = { transactionWithId(9) };
    expected.currentPage = 1;
    expected.lastPage = 1;
    expected.isLoadingMore = false;
    QTest::newRow("list fields") << TransactionStateChanges { .transactions = expected.transactions,
        .currentPage = 1,
        .lastPage = 1,
        .isLoadingMore = false } << expected;

    expected = busy;
    expected.error.reset();
    expected.filterDateFrom = midnight;
    expected.filterDateTo = midnight.addDays(3);
    expected.dateFilterMode = DateFilterMode::singleDate;
    expected.filterType = TransactionTypeFilter::purchase;
    QTest::newRow("filters") << TransactionStateChanges { .filterDateFrom = midnight,
        .filterDateTo = midnight.addDays(3),
        .dateFilterMode = DateFilterMode::singleDate,
        .filterType = TransactionTypeFilter::purchase }
                             << expected;

    expected = busy;
    expected.error.reset();
    expected.filterDateFrom.reset();
    expected.filterDateTo.reset();
    expected.dateFilterMode = DateFilterMode::all;
    // With clearDateFilter set, both bounds end up empty even though dates were given. The mode is
    // still taken from the changes.
    QTest::newRow("clearDateFilter wins over given dates")
        << TransactionStateChanges { .filterDateFrom = midnight,
               .filterDateTo = midnight,
               .dateFilterMode = DateFilterMode::all,
               .clearDateFilter = true }
        << expected;
}

// The starting state is rebuilt from busyState rather than taken from a column. summary is checked
// against that starting state because copyWith has no way to change it.
void TestTransactionState::copyWith()
{
    QFETCH(TransactionStateChanges, changes);
    QFETCH(TransactionState, expected);
    const TransactionState before = busyState();
    const TransactionState after = before.copyWith(changes);
    QCOMPARE(after.transactions, expected.transactions);
    QCOMPARE(after.summary, before.summary); // never through copyWith
    QCOMPARE(after.currentPage, expected.currentPage);
    QCOMPARE(after.lastPage, expected.lastPage);
    QCOMPARE(after.isRefreshing, expected.isRefreshing);
    QCOMPARE(after.isLoadingMore, expected.isLoadingMore);
    QCOMPARE(after.error, expected.error);
    QCOMPARE(after.filterDateFrom, expected.filterDateFrom);
    QCOMPARE(after.filterDateTo, expected.filterDateTo);
    QCOMPARE(after.dateFilterMode, expected.dateFilterMode);
    QCOMPARE(after.filterType, expected.filterType);
}

QTEST_GUILESS_MAIN(TestTransactionState)
#include "tst_transaction_state.moc"
