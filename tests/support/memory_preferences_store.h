#pragma once

#include "platform/preferences_store.h"

#include <QVariantMap>

// A session store held in memory, which a test can fill with any value (including keys another
// version would write, or values of the wrong type) and tell to fail.
class MemoryPreferencesStore : public PreferencesStore
{
public:
    QVariantMap values; // "token", "userId", "shopId" and anything else
    bool failReads = false; // every read throws PreferencesError
    bool failClear = false; // clear() throws PreferencesError and removes nothing

    QCoro::Task<QString> token() override;
    QCoro::Task<> setToken(QString token) override;
    std::optional<qint64> integer(const QString &key) override;
    void setInteger(const QString &key, qint64 value) override;
    QCoro::Task<> clear() override;
};
