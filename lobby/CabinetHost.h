// Where the lobby window's cabinet shows and reports its credit.
#pragma once

// What the cabinet calls of the lobby window besides the send queue.
class CabinetHost {
public:
    virtual void ShowMoney() = 0;  // the credit label
    // Sends at once, past the queue; false without a connection.
    virtual bool SendPacketNow(const void* payload, int length) = 0;

protected:
    ~CabinetHost() = default;
};
