#include "providers/notifiers/user_notifier.h"

#include "core/provider_scope.h"
#include "services/base_service.h"
#include "services/user/user_service.h"

UserNotifier::UserNotifier(ProviderScope &scope)
    : FetchedValueHolder(scope.context())
{
    fetchUser();
}

QCoro::Task<std::optional<User>> UserNotifier::fetchUser()
{
    const std::optional<std::optional<User>> fetched = co_await fetch(
        &getUserDetails, [](User user) { return std::optional<User>(std::move(user)); },
        WhileFetching::keepValue);
    co_return fetched ? *fetched : std::nullopt;
}

void UserNotifier::setUser(User user)
{
    replaceState(AsyncValue<std::optional<User>>::ready(std::move(user)));
}

QCoro::Task<bool> UserNotifier::logoutUser()
{
    const QPointer<QObject> alive(this);
    const bool cleared = co_await logout(context());
    // Setting the state also drops the answer of a fetch still under way, so that it cannot bring
    // the signed-out user back.
    if (alive)
        replaceState(AsyncValue<std::optional<User>>::ready(std::nullopt));
    co_return cleared;
}
