// What a test in the lobby's own process drives of the lobby window: the
// server's port, the pump by hand, the start without the window system's
// first activation, and what the session and the socket hold. The program
// itself never calls these.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "LobbyFlags.h"

class TForm1;
class NetSocket;

namespace lobby_testing {

// The lobby connects to port instead of the lobby port (before the start).
void UseServerPort(TForm1& form, int port);
// The 50 ms timer no longer pumps by itself; Pump() does, when the test says.
void PumpByHand(TForm1& form);
void Pump(TForm1& form);
// The pump's timer runs (it stops when the lobby gives up or loses the server).
bool PumpRunning(const TForm1& form);
// The start routine, as after the window's first activation (no splash).
void StartAsActivated(TForm1& form);
// The first login reply has been handled.
bool LoggedIn(const TForm1& form);

// The window's state word, as the session holds it.
bool Has(const TForm1& form, LobbyFlag flag);
void Set(TForm1& form, LobbyFlag flag, bool on);
LobbyFlags Flags(const TForm1& form);

// The session's machine is past the connect (the login went out).
bool Connected(const TForm1& form);
// The window's socket; nullptr when there is none.
NetSocket* Socket(const TForm1& form);
// A socket whose connect has come.
bool SocketUp(const TForm1& form);
// Received packets waiting for the pump; 0 without a socket.
size_t Waiting(const TForm1& form);
// The adapters' addresses the login carries.
const std::vector<std::string>& MacAddresses(const TForm1& form);

}  // namespace lobby_testing
