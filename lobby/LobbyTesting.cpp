#include "LobbyTesting.h"

#include "Main.h"

namespace lobby_testing {

void UseServerPort(TForm1& form, int port) { form.conn.port = port; }

void PumpByHand(TForm1& form) {
    if (form.Timer1) form.Timer1->OnTimer = [] {};
}

void Pump(TForm1& form) { form.Timer1Timer(); }

void StartAsActivated(TForm1& form) {
    form.records.flags |= kFlagActivated;
    form.StartLobby();
}

bool LoggedIn(const TForm1& form) { return (form.records.flags & kFlagLoginHandled) != 0; }

}  // namespace lobby_testing
