#pragma once

// What the splash screen found out about the machine's network. The order is meaningful: the
// banner shown at the bottom of the splash screen is chosen by it.
enum class NetworkStatus {
    checking, // the check is running
    wifi, // WiFi or wired that reaches the internet, or a case the check could not settle
    cellular, // mobile data only
    publicWifi, // WiFi or wired on which a public name does not resolve: captive portal, filter
    none, // no connection at all
};
