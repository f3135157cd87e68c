// The game server connection, the players and the mail for the game.
#include <QTcpSocket>
#include <algorithm>
#include <cstring>
#include <sstream>

#include "Internal.h"
#include "bytes/Bytes.h"
#include "win/Clock.h"
#include "win/Process.h"

namespace vantrel {

// Cuts the name to 31 bytes; the fill beforehand leaves the closing zero and clears what a longer,
// earlier name left behind.
void PlayerRecord::SetName(std::string_view s) {
    name.fill(0);
    std::memcpy(name.data(), s.data(), std::min(s.size(), name.size() - 1));
}

// rx_ gets its full size once, prefix plus the largest message reader_ lets through, so the copy
// in Deliver fits.
Connection::Connection(cVantrel::Impl& d) : d_(d), rx_(wire::kPrefixSize + wire::kMaxMessage, 0) {}

Connection::~Connection() {
    if (!socket_) return;
    // abort can emit disconnected at once, and that handler uses reader_ and closed_, which still
    // exist in the destructor's body.
    socket_->abort();
    delete socket_;
}

bool Connection::Parse(const char* commandLine) {
    std::string line = commandLine ? std::string(commandLine, strnlen(commandLine, 4096)) : "";
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.empty()) {
        offline_ = ready_ = true;  // started by hand: no server, only the own player
        // Creates the record under seat 0, which is also the initial handle, so Player(-1) finds
        // the own player without a login.
        players_[0];
        return true;
    }
    char* end = nullptr;
    // end stays null unless there are exactly five words, and points at the leftover of a port
    // such as "50x"; the test below refuses both.
    long port = tokens.size() == 5 ? std::strtol(tokens[3].c_str(), &end, 10) : 0;
    if (tokens.size() != 5 || !end || *end || port < 1 || port > 65535) {
        Debug("command line is not \" user password host port game \"");
        return false;
    }
    // The lobby hands a password with blanks over encoded.
    user_ = tokens[0], password_ = win::DecodeLineField(tokens[1]), host_ = tokens[2];
    port_ = int(port);
    game_ = std::atoi(tokens[4].c_str());
    return true;
}

// Blocks for up to five seconds while connecting. True means only that the login was sent: the
// reply and the ready message arrive later through Receive, and Ready turns true with the latter.
bool Connection::Connect() {
    if (offline_) return true;
    socket_ = new QTcpSocket;
    socket_->connectToHost(QString::fromStdString(host_), quint16(port_));
    if (!socket_->waitForConnected(5000)) {
        Debug("cannot connect to the game server " + host_ + ":" + std::to_string(port_));
        delete socket_;
        socket_ = nullptr;
        return false;
    }
    QObject::connect(socket_, &QTcpSocket::readyRead, [this] { Receive(); });
    QObject::connect(socket_, &QTcpSocket::disconnected, [this] {
        if (reader_.Pending() > 0) Debug("the connection ended inside a message; it was dropped");
        closed_ = true;
        Debug("game server connection closed");
    });
    auto m = Make(wire::kLogin, wire::kLoginSize);
    wire::PutField(m, 16, wire::kNameWidth, user_);
    wire::PutField(m, 36, wire::kNameWidth, password_);
    bytes::Writer(m).I32(56, game_);
    Send(m);
    return true;
}

void Connection::Close() {
    if (socket_) socket_->disconnectFromHost();
}

std::vector<uint8_t> Connection::Make(int32_t id, size_t size) const {
    return wire::Make(id, size, table, handle);
}

// Without a live connection the message is dropped silently, so callers need no check of their own
// in a program started without a server.
void Connection::Send(std::span<const uint8_t> msg) {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return;
    socket_->write(reinterpret_cast<const char*>(msg.data()), qint64(msg.size()));
    socket_->flush();
}

// One read may bring part of a message or several; reader_ keeps the unfinished rest for the next
// call.
void Connection::Receive() {
    QByteArray data = socket_->readAll();
    reader_.Feed({reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size())},
                 [this](std::span<const uint8_t> m) { Handle(m); });
    if (reader_.Broken()) {
        Debug("a message shorter than its header came from the server; connection closed");
        // With a bad length the start of the next message cannot be found, so the stream is given
        // up; the disconnected handler then sets closed_.
        socket_->abort();
    }
}

// The library's own messages take effect on arrival, while money credits and game messages wait in
// inbox_ for Deliver. Sizes are checked before the fields are read.
void Connection::Handle(std::span<const uint8_t> m) {
    const bytes::Reader r(m);
    switch (r.I32(0)) {
        case wire::kLoginReply:
            if (!r.Has(0, wire::kLoginReplySize) || r.I32(16) != 0) {
                Debug("login refused by the game server");
                return;
            }
            // handle and table are set here for every later message, since Make puts them in the
            // header; handle also picks the own player's record below.
            handle = r.I32(20), playerMax = r.I32(24), table = r.I32(28);
            players_[handle].SetName(user_);
            players_[handle].sex = r.I32(32);
            return;
        case wire::kPlayer: {
            if (!r.Has(0, wire::kPlayerSize)) return;
            const int seat = r.I32(16);
            if (r.I32(48) == 0) {
                // Pointers that Player returned for this seat dangle from here on; those to other
                // seats stay valid, as a map does not move its records.
                players_.erase(seat);
                return;
            }
            auto& p = players_[seat];
            p.SetName(r.Text(20, wire::kNameWidth));
            p.money = r.I32(40), p.sex = r.I32(44);
            return;
        }
        case wire::kRoomParams:
            if (!r.Has(0, wire::kRoomParamsSize)) return;
            for (size_t i = 0; i < params.size(); ++i) params[i] = r.I32(16 + 4 * i);
            return;
        case wire::kReady:
            ready_ = true;
            d_.clock.LinkReady();
            return;
        case wire::kMoneyCredit:
            if (!r.Has(0, wire::kMoneyCreditSize)) return;
            inbox_.emplace_back(m.begin(), m.end());  // handed to the game between frames
            return;
        case wire::kTalk:
            if (!r.Has(0, wire::kTalkSize)) return;
            d_.talk.Add(r.Text(16, wire::kTalkWidth).c_str());
            return;
        default:
            if (d_.clock.Stopped()) return;  // the game takes no more messages
            inbox_.emplace_back(m.begin(), m.end());
    }
}

bool Connection::Deliver() {
    while (!inbox_.empty()) {
        // Taken out of the queue before the game is called, so the callback may change inbox_
        // without touching the message in hand.
        const std::vector<uint8_t> m = std::move(inbox_.front());
        inbox_.pop_front();
        const bytes::Reader r(m);
        if (r.I32(0) == wire::kMoneyCredit) {
            const int amount = r.I32(16);
            // Not subject to Stopped, unlike the branch below, so credits still reach a game that
            // has stopped.
            Guard([&] { d_.self->WEBChangeMoney(amount); });
        } else if (!d_.clock.Stopped()) {
            // The prefix: a running number, 0, and the message length.
            std::fill(rx_.begin(), rx_.end(), 0);
            // A first message of 24 bytes gives 1 at offset 0, 24 at offset 8 and the message
            // itself from offset 12 to 35.
            bytes::Writer w({reinterpret_cast<uint8_t*>(rx_.data()), rx_.size()});
            w.I32(0, delivered_ + 1);
            w.I32(8, int32_t(m.size()));
            w.Bytes(wire::kPrefixSize, m);
            ++delivered_;
            Guard([&] { d_.self->ReceivePacket(rx_.data()); });
        }
        // Checked after each callback, since the game may release the library in it; the remaining
        // mail is then left alone.
        if (d_.clock.Released()) return false;
    }
    return true;
}

// There is one wait at a time: a new one replaces the old. Zero or negative seconds end at the
// next CheckWait.
void Connection::SetWait(unsigned id, int seconds) {
    waitActive_ = true, waitId_ = id;
    waitStart_ = win::GetTickCount(), waitMs_ = uint32_t(std::max(0, seconds)) * 1000u;
}

bool Connection::CheckWait() {
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000100 is 512 ms.
    if (!waitActive_ || win::GetTickCount() - waitStart_ < waitMs_) return true;
    // Cleared before the callback, so a wait that the game starts inside WaitSyncOver is kept.
    waitActive_ = false;
    Guard([&] { d_.self->WaitSyncOver(int(waitId_)); });
    return !d_.clock.Released();
}

PlayerRecord* Connection::Player(int who) {
    auto it = players_.find(who < 0 ? handle : who);
    return it == players_.end() ? nullptr : &it->second;
}

// Unlike Player, this adds an empty record when the seat has none, so the seat counts as present
// afterwards.
PlayerRecord& Connection::Seat(int who) {
    return players_[who < 0 ? handle : who];
}

}  // namespace vantrel
