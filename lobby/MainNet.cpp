// The lobby window's side of the connection: connect, login, the 50 ms pump
// and the reaction to a lost server.
#include "Main.h"
#include "Room.h"
#include "vcl/Application.h"
#include "win/Adapters.h"
#include "win/Clock.h"
#include "win/Debug.h"
#include "win/MessageBox.h"
#include "wire/Login.h"

void TForm1::ConnectAndLogin(int loginType, std::string_view userId, std::string_view password) {
    if (records.flags & kFlagConnectArmed) return;
    records.flags |= kFlagConnectArmed;
    UpdateHelperProgram();
    records.user = sUserRecord{};
    records.user.loginType = loginType;
    if (loginType != 0) {
        records.user.id = std::string(userId.substr(0, 24));
        records.user.password = std::string(password.substr(0, 36));
    }
    if (!conn.socket) {
        conn.socket = std::make_unique<NetSocket>(
            0, conn.port, Start().serverAddress,
            [this](NetLink* link, int event, int userData, int kind, int zero, const char* name) {
                return OnSocketEvent(link, event, userData, kind, zero, name);
            },
            startup.listenPeer);
    }
    session.BeginConnect(Timer1->Interval());
    Timer1->SetEnabled(true);
}

void TForm1::SendLogin() {
    const auto login = BuildLogin(records.user, conn.macAddresses);
    SendPacket(login.data(), int(login.size()));
}

void TForm1::SendPacket(const void* payload, int length) {
    if (conn.socket) conn.socket->QueueSend(payload, length);
}

bool TForm1::SendPacketNow(const void* payload, int length) {
    if (!conn.socket) return false;
    conn.socket->SendNow(payload, length);
    return true;
}

void TForm1::PumpReceived() {
    while (conn.socket) {
        const sNetRecord* r = conn.socket->PeekReceived();
        if (!r) return;
        if (r->length >= 8 && GetI32(r->payload.data() + 4) == r->length) DispatchServerMessage(*r);
        // The handler may have dropped the connection; then the record stays.
        if (!(records.flags & kFlagConnected) || !conn.socket) return;
        conn.socket->PopReceived();
    }
}

void TForm1::SendKeepAlive() {
    if (!conn.socket || !session.KeepAliveDue()) return;
    const auto keepAlive = ShortMessage(kMsgKeepAlive);
    conn.socket->SendNow(keepAlive.data(), int(keepAlive.size()));
}

void TForm1::SecondTick() {
    if (session.SecondDue()) FloodTick();
}

void TForm1::Timer1Timer() {
    switch (session.PumpTick()) {
        case LobbySession::Tick::GiveUp:
            Timer1->SetEnabled(false);
            ShowBox(GetClientMessage(2));
            Application->Terminate();
            return;
        case LobbySession::Tick::Connecting:
            return TakeConnection();
        case LobbySession::Tick::Connected:
            break;
    }
    PumpReceived();
    room_->ShowStaleRoomPage();
    SendKeepAlive();
    SecondTick();
    ExpireHints();
    if (conn.socket) conn.socket->Flush(100);
    UpdateHover();
    CheckGameEnded();
}

void TForm1::TakeConnection() {
    if (conn.socket && conn.socket->WasConnected() && session.TakeConnection(Timer1->Interval()))
        SendLogin();
}

int TForm1::OnSocketEvent(NetLink*, int event, int, int, int, const char*) {
    // The connect is taken at once, and the first connected tick with it,
    // rather than on the next two pump ticks: the same keep-alive and login
    // go out in the same order, up to 100 ms sooner.
    if (event == kNetConnected && session.Connecting() && conn.socket && Timer1->Enabled()) {
        TakeConnection();
        if (session.Connected()) Timer1Timer();
    }
    // A server that closes after the connect but before the pump has seen it
    // would leave the login going nowhere: it is a lost server as well.
    if (event == kNetDisconnected && !(records.flags & (kFlagConnected | kFlagClosing)) &&
        conn.socket && conn.socket->WasConnected())
        records.flags |= kFlagConnected;
    if (event == kNetDisconnected && (records.flags & kFlagConnected)) {
        if (!(records.flags & kFlagClosing)) {
            Timer1->SetEnabled(false);
            OnServerLost();
            records.flags &= ~kFlagConnected;
            ShowBox(GetClientMessage(6));
            Application->Terminate();
        }
        if (records.flags & kFlagLoginHandled) {
            Application->ShowMainForm = true;
            Show();
        }
    } else if (event == kNetError) {
        OnServerLost();
    }
    return 1;
}

void TForm1::OnServerLost() {
    if (!(records.flags & kFlagConnected)) return;
    records.flags &= ~kFlagConnected;
    ShowBox(GetClientMessage(7) + "\n" + GetClientMessage(8) + "\n" + GetClientMessage(9) + "\n" +
            GetClientMessage(10));
    Application->Terminate();
}

void TForm1::GetMacAddresses() {
    conn.macAddresses = win::AdapterAddressTexts();
}

uint32_t TForm1::SessionClock() {
    return win::GetTickCount();
}

void TForm1::SessionDebugLine(const std::string& line) {
    win::OutputDebugString(line);
}
