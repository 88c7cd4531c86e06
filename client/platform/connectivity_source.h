#pragma once

#include <QCoro/QCoroTask>

#include <set>

// What kinds of network connection the machine has right now. The splash screen reads this once
// per check to warn about absent, mobile or filtered connections.

enum class ConnectionKind { None, Mobile, Wifi, Ethernet, Vpn, Bluetooth, Satellite, Other };

using ConnectionKinds = std::set<ConnectionKind>;

class ConnectivitySource
{
public:
    virtual ~ConnectivitySource() = default;
    // The active connection kinds; {None} or an empty set when there is none. May throw when the
    // system cannot tell.
    virtual QCoro::Task<ConnectionKinds> activeConnections() = 0;
};

// The machine's own answer: QNetworkInformation when a backend for this system loads and knows
// the state, otherwise the network interfaces that are up, running and not loopback.
class SystemConnectivitySource : public ConnectivitySource
{
public:
    QCoro::Task<ConnectionKinds> activeConnections() override;
};
