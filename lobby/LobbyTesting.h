// What a test in the lobby's own process drives of the lobby window: the
// server's port, the pump by hand and the start without the window system's
// first activation. The program itself never calls these.
#pragma once

class TForm1;

namespace lobby_testing {

// The lobby connects to port instead of the lobby port (before the start).
void UseServerPort(TForm1& form, int port);
// The 50 ms timer no longer pumps by itself; Pump() does, when the test says.
void PumpByHand(TForm1& form);
void Pump(TForm1& form);
// The start routine, as after the window's first activation (no splash).
void StartAsActivated(TForm1& form);
// The first login reply has been handled.
bool LoggedIn(const TForm1& form);

}  // namespace lobby_testing
