#pragma once

#include "platform/connectivity_source.h"

#include <stdexcept>

// A connectivity source that answers what the test set, or fails.
class FakeConnectivitySource : public ConnectivitySource
{
public:
    ConnectionKinds kinds { ConnectionKind::Wifi };
    bool fails = false; // throw std::runtime_error instead of answering
    int calls = 0;

    QCoro::Task<ConnectionKinds> activeConnections() override
    {
        ++calls;
        if (fails)
            throw std::runtime_error("connectivity status unavailable");
        ConnectionKinds answer = kinds; // co_return of a member would move it away
        co_return answer;
    }
};
