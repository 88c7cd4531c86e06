/*
 * Implements the preferences store over the public values map. Reads check failReads first and
 * reject a stored value of the wrong type with PreferencesError. Writes ignore both failure flags,
 * and clear() honours failClear.
 */
#include "support/memory_preferences_store.h"

namespace
{

void failIf(bool fail)
{
    if (fail)
        throw PreferencesError("the test store refuses to be read");
}

} // namespace

QCoro::Task<QString> MemoryPreferencesStore::token()
{
    failIf(failReads);
    // A missing token gives an invalid QVariant, whose toString() is empty, so an absent token
    // reads as an empty string; only a present non-text value throws.
    const QVariant value = values.value(QString::fromUtf8(PreferenceKeys::token));
    if (value.isValid() && value.typeId() != QMetaType::QString)
        throw PreferencesError("the stored token is not text");
    co_return value.toString();
}

QCoro::Task<> MemoryPreferencesStore::setToken(QString token)
{
    values.insert(QString::fromUtf8(PreferenceKeys::token), token);
    co_return;
}

std::optional<qint64> MemoryPreferencesStore::integer(const QString &key)
{
    failIf(failReads);
    const QVariant value = values.value(key);
    if (!value.isValid())
        return std::nullopt;
    const int type = value.typeId();
    // Both types are accepted: setInteger stores a qint64 (LongLong), while a test may insert a
    // plain int, e.g. values["userId"] = 7 is an Int and reads back as 7.
    if (type != QMetaType::Int && type != QMetaType::LongLong)
        throw PreferencesError("the stored value is not an integer");
    return value.toLongLong();
}

void MemoryPreferencesStore::setInteger(const QString &key, qint64 value)
{
    values.insert(key, value);
}

QCoro::Task<> MemoryPreferencesStore::clear()
{
    if (failClear)
        throw PreferencesError("the test store refuses to be cleared");
    values.clear();
    co_return;
}
