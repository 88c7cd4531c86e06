#include "providers/user_provider.h"

#include "core/provider_scope.h"

// Returns the scope's UserNotifier through scope.holder, which creates it on first read.
UserNotifier &userProvider(ProviderScope &scope)
{
    return scope.holder<UserNotifier>();
}
