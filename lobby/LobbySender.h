// Where the lobby window's areas hand a message for the lobby server.
#pragma once

class LobbySender {
public:
    virtual void SendPacket(const void* payload, int length) = 0;

protected:
    ~LobbySender() = default;
};
