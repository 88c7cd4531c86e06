/*
 * Finds the kinds of network connection the machine has now. activeConnections first asks
 * QNetworkInformation, which answers only when a backend loads and reports either a disconnection
 * or a transport medium it can map. Otherwise it scans the network interfaces, keeps those that
 * are up, running, not loopback and holding an address, and maps each interface type to a kind.
 * The result is a set, so several interfaces of one type give a single entry.
 */
#include "platform/connectivity_source.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

#include <optional>

namespace
{

std::optional<ConnectionKind> kindOfInterface(QNetworkInterface::InterfaceType type)
{
    // Loopback gives no kind, so the caller drops it; unlisted types fall to Other rather than
    // being dropped.
    switch (type) {
    case QNetworkInterface::Loopback:
        return std::nullopt;
    case QNetworkInterface::Wifi:
        return ConnectionKind::Wifi;
    case QNetworkInterface::Ethernet:
        return ConnectionKind::Ethernet;
    case QNetworkInterface::Virtual: // tun/tap: the tunnels VPN clients create
        return ConnectionKind::Vpn;
    case QNetworkInterface::Ppp: // a USB or built-in mobile modem on a shop desktop
    case QNetworkInterface::Ieee80216: // WiMAX / mobile broadband
        return ConnectionKind::Mobile;
    default:
        return ConnectionKind::Other;
    }
}

ConnectionKinds kindsFromInterfaces()
{
    ConnectionKinds kinds;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp)
            || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // An interface without any address carries no traffic yet (cable in, no DHCP answer).
        if (interface.addressEntries().isEmpty())
            continue;
        if (const auto kind = kindOfInterface(interface.type()))
            kinds.insert(*kind);
    }
    // An empty set means no usable interface; this path never yields None.
    return kinds;
}

std::optional<ConnectionKind> kindOfMedium(QNetworkInformation::TransportMedium medium)
{
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return ConnectionKind::Ethernet;
    case QNetworkInformation::TransportMedium::Cellular:
        return ConnectionKind::Mobile;
    case QNetworkInformation::TransportMedium::WiFi:
        return ConnectionKind::Wifi;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return ConnectionKind::Bluetooth;
    default:
        return std::nullopt;
    }
}

// The system's network information, when a backend loads and knows something.
std::optional<ConnectionKinds> kindsFromNetworkInformation()
{
    if (!QNetworkInformation::loadDefaultBackend())
        return std::nullopt;
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information)
        return std::nullopt;
    // A disconnection is reported as {None} even when the transport medium is not supported.
    if (information->reachability() == QNetworkInformation::Reachability::Disconnected)
        return ConnectionKinds { ConnectionKind::None };
    if (information->supports(QNetworkInformation::Feature::TransportMedium)) {
        if (const auto kind = kindOfMedium(information->transportMedium()))
            return ConnectionKinds { *kind };
    }
    // An unsupported or unmapped medium, Unknown included, returns empty so that the interface
    // scan decides.
    return std::nullopt;
}

} // namespace

QCoro::Task<ConnectionKinds> SystemConnectivitySource::activeConnections()
{
    if (auto kinds = kindsFromNetworkInformation())
        co_return *kinds;
    co_return kindsFromInterfaces();
}
