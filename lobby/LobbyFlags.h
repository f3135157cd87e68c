// Bits of LobbyFlags, the lobby window's state word; the launcher reads and
// writes some of them through its host, so they are defined here once.
#pragma once

#include <cstdint>

enum : uint32_t {
    kFlagConnectArmed = 0x01,
    kFlagConnected = 0x02,
    kFlagClosing = 0x04,
    kFlagLoginHandled = 0x08,
    kFlagJoinPending = 0x10,
    kFlagInGame = 0x20,
    kFlagRoomDialogOpen = 0x40,
    kFlagActivated = 0x100,
    kFlagExchangeOpen = 0x200,
    kFlagHoverOff = 0x400,
};
