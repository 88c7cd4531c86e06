#pragma once

// The signed-in user, for the home screen's title and the account screen. Loaded the first time
// something reads it; emptied at sign-out.

#include "models/user.h"
#include "providers/notifiers/fetched_value_holder.h"

#include <QCoro/QCoroTask>

#include <optional>

class ProviderScope;

class UserNotifier : public FetchedValueHolder<std::optional<User>>
{
public:
    // Starts fetchUser at once.
    explicit UserNotifier(ProviderScope &scope);

    // GET /api/user: ready with the user and gives it, or failed with the error text and gives
    // nothing. The last user stays shown while the request runs.
    QCoro::Task<std::optional<User>> fetchUser();

    // Ready with user, without a request (right after sign-in).
    void setUser(User user);

    // Clears the whole session store, then ready with no user. Sends nothing to the server.
    // Gives false when the store could not be cleared (the session may then come back at the next
    // start); the user is emptied all the same.
    QCoro::Task<bool> logoutUser();
};
