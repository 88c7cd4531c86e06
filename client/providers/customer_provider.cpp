/*
 * Gives the CustomerNotifier that the provider scope keeps.
 */
#include "providers/customer_provider.h"

#include "core/provider_scope.h"

CustomerNotifier &customerProvider(ProviderScope &scope)
{
    return scope.holder<CustomerNotifier>();
}
