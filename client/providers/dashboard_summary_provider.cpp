#include "providers/dashboard_summary_provider.h"

#include "providers/notifiers/failure_text.h"
#include "services/transaction/transaction_service.h"

#include <QPointer>

#include <exception>
#include <utility>

DashboardSummaryHolder::DashboardSummaryHolder(ProviderScope &scope)
    : m_context(scope.context())
{
    load();
}

void DashboardSummaryHolder::reload()
{
    setState(AsyncValue<DashboardSummary>::loading());
    load();
}

QCoro::Task<> DashboardSummaryHolder::load()
{
    const quint64 ticket = ++m_latest;
    const QPointer<QObject> alive(this);
    AsyncValue<DashboardSummary> next;
    try {
        next = AsyncValue<DashboardSummary>::ready(co_await fetchDashboardSummary(m_context));
    } catch (...) {
        next = AsyncValue<DashboardSummary>::failed(failureText(std::current_exception()));
    }
    // The holder may have been discarded while the request ran.
    if (alive && ticket == m_latest)
        setState(std::move(next));
}

WatchHandle<DashboardSummaryHolder> dashboardSummaryProvider(ProviderScope &scope)
{
    return scope.watch<DashboardSummaryHolder>();
}

void discardDashboardSummary(ProviderScope &scope)
{
    if (!scope.contains<DashboardSummaryHolder>())
        return;
    // A passing handle: the readers keep theirs, so the holder stays and loads again for them.
    scope.watch<DashboardSummaryHolder>()->reload();
}
