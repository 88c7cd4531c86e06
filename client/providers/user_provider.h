#pragma once

// The signed-in user's holder, created (and loading) on first read, kept as long as the scope.

#include "providers/notifiers/user_notifier.h"

class ProviderScope;

UserNotifier &userProvider(ProviderScope &scope);
