/*
 * Gives tests direct access to the lobby window's session, socket and pump timer by plain reads
 * and writes of its members. A port or a hand-driven pump must be set up before StartAsActivated,
 * which runs the start routine at once.
 */
#include "LobbyTesting.h"

#include "Main.h"

namespace lobby_testing {

void UseServerPort(TForm1& form, int port) { form.conn.port = port; }

// Only the handler is replaced; the timer keeps its enabled state, so PumpRunning still tells
// whether the lobby has stopped it.
void PumpByHand(TForm1& form) {
    if (form.Timer1) form.Timer1->OnTimer = [] {};
}

void Pump(TForm1& form) { form.Timer1Timer(); }

bool PumpRunning(const TForm1& form) {
    return form.Timer1 && form.Timer1->Enabled();
}

// Calls StartLobby directly, with the activation flag already set.
void StartAsActivated(TForm1& form) {
    Set(form, kFlagActivated, true);
    form.StartLobby();
}

bool LoggedIn(const TForm1& form) {
    return Has(form, kFlagLoginHandled);
}

bool Has(const TForm1& form, LobbyFlag flag) {
    return form.session.records.flags.Has(flag);
}

void Set(TForm1& form, LobbyFlag flag, bool on) {
    LobbyFlags& flags = form.session.records.flags;
    if (on)
        flags |= flag;
    else
        flags &= ~flag;
}

LobbyFlags Flags(const TForm1& form) {
    return form.session.records.flags;
}

bool Connected(const TForm1& form) {
    return form.session.Connected();
}

NetSocket* Socket(const TForm1& form) {
    return form.conn.socket.get();
}

bool SocketUp(const TForm1& form) {
    return form.conn.socket && form.conn.socket->WasConnected();
}

size_t Waiting(const TForm1& form) {
    return form.conn.socket ? form.conn.socket->ReceivedCount() : 0;
}

const std::vector<std::string>& MacAddresses(const TForm1& form) {
    return form.conn.macAddresses;
}

}  // namespace lobby_testing
