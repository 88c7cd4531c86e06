#pragma once

// The day's figures (sales, purchases, number of transactions) for the home screen's header.
//
// The holder exists only while something reads it: each reader keeps a WatchHandle, and when the
// last handle goes the holder goes with it, so a home screen built anew loads fresh figures. It
// starts loading when it is created. Screens that record a sale or a purchase call
// discardDashboardSummary so that the figures on show are loaded again.

#include "core/app_context.h"
#include "core/async_value.h"
#include "core/provider_scope.h"
#include "core/state_holder.h"
#include "models/dashboard_summary.h"

#include <QCoro/QCoroTask>

class DashboardSummaryHolder : public StateHolder<AsyncValue<DashboardSummary>>
{
public:
    // Starts loading at once.
    explicit DashboardSummaryHolder(ProviderScope &scope);

    // Back to loading and loads again. An answer to an earlier load that arrives afterwards is
    // dropped, so the figures shown always come from the last request.
    void reload();

private:
    QCoro::Task<> load();

    AppContext &m_context;
    quint64 m_latest = 0; // the load started last
};

// A handle on the figures' holder, created (and loading) when no handle to it exists.
WatchHandle<DashboardSummaryHolder> dashboardSummaryProvider(ProviderScope &scope);

// Makes the screens that read the figures load them again; does nothing when none reads them
// (the next reader loads them anyway).
void discardDashboardSummary(ProviderScope &scope);
