/*
 * Reads the session from the preferences store on each call and clears it at sign-out. The
 * AppContext overloads forward to the context's store.
 */
#include "services/base_service.h"

#include "core/app_context.h"
#include "platform/preferences_store.h"

#include <QDebug>

QCoro::Task<QString> getToken(PreferencesStore &store)
{
    co_return co_await store.token();
}

QCoro::Task<QString> getToken(AppContext &context)
{
    return getToken(*context.preferences);
}

qint64 getShopId(PreferencesStore &store)
{
    // An absent key gives 0, so a request built without a stored shop uses shop id 0.
    return store.integer(QString::fromUtf8(PreferenceKeys::shopId)).value_or(0);
}

qint64 getShopId(AppContext &context)
{
    return getShopId(*context.preferences);
}

QCoro::Task<bool> logout(PreferencesStore &store)
{
    // A clear that fails with a std::exception is logged as a warning and reported as false
    // instead of thrown.
    try {
        co_await store.clear();
        co_return true;
    } catch (const std::exception &error) {
        qWarning() << "the session could not be cleared:" << error.what();
        co_return false;
    }
}

QCoro::Task<bool> logout(AppContext &context)
{
    return logout(*context.preferences);
}
