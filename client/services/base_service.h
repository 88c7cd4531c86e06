#pragma once

#include <QCoro/QCoroTask>
#include <QString>

struct AppContext;
class PreferencesStore;

// The session as every service reads it, straight from the preferences store at each request:
// nothing is kept in memory between requests.

// The stored token, or the empty text when none is stored. Throws PreferencesError when the store
// cannot be read (service calls turn that into the connection error text; other callers must
// catch it too).
QCoro::Task<QString> getToken(PreferencesStore &store);
QCoro::Task<QString> getToken(AppContext &context);

// The stored shop id, or 0 when none is stored. Throws PreferencesError like getToken.
qint64 getShopId(PreferencesStore &store);
qint64 getShopId(AppContext &context);

// Clears the whole store (every key, including those of other versions, and the token wherever it
// is kept). Sends nothing to the server. Never throws: true once everything is gone, false when
// something could not be removed (the session may then still be there at the next start).
QCoro::Task<bool> logout(PreferencesStore &store);
QCoro::Task<bool> logout(AppContext &context);
