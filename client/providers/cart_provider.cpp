/*
 * Gives the CartNotifier that the provider scope keeps.
 */
#include "providers/cart_provider.h"

#include "core/provider_scope.h"

CartNotifier &cartProvider(ProviderScope &scope)
{
    return scope.holder<CartNotifier>();
}
