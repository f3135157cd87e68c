// 10,000 mixed lobby messages through the 50 ms pump into the lobby window,
// offscreen, with the repaints they cause: per 100 messages one player list,
// player states of listed players, chat lines and table lists of the open
// room. The window is logged in to the lobby test server on a loopback port;
// the messages are handed to the connection as socket reads, so reassembly,
// the receive queue, the dispatcher and the handlers all run. The skin and
// texts come from the staged sample installation (<build>/stage, or
// CASINO_STAGE).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "../lobby/tests/event_wait.h"
#include "Chat.h"
#include "ChatView.h"
#include "Handlers.h"
#include "LobbyTesting.h"
#include "Main.h"
#include "Room.h"
#include "peer/LobbyServer.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRoomGame = 13;

fs::path StageDir() {
    if (const char* s = std::getenv("CASINO_STAGE")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

using lobbytest::Until;

sPlayerEntry Player(int i) {
    sPlayerEntry e;
    e.name = "player" + std::to_string(i);
    e.state = uint8_t(i % 4);
    e.member = uint8_t(i % 3 != 0);
    e.sex = uint8_t(i % 2);
    return e;
}

TableList Tables(int round) {
    TableList list;
    list.game = kRoomGame;
    for (int i = 0; i < kTableCount; ++i) {
        sTableState& t = list.tables[size_t(i)];
        if ((i + round) % 4 == 3) continue;
        t.name = std::to_string(i + 1);
        t.name.insert(0, 1, 'T');  // not "T" + ...: g++ 12 warns falsely (-Wrestrict) on that
        t.roomId = 7000 + i;
        t.players = uint8_t((i + round) % 3 + 1);
        t.stakeLevel = uint8_t(i % 4);
        t.optionIndex = uint8_t(i % 3);
    }
    return list;
}

// One batch of count messages as the socket would hand them over. Batches
// of another round list other tables, so the shown page changes every tick.
std::vector<uint8_t> Batch(int count, int round) {
    std::vector<std::vector<uint8_t>> msgs;
    std::vector<sPlayerEntry> listed;
    for (int i = 0; i < 10; ++i) listed.push_back(Player(i));
    msgs.push_back(BuildPlayerList(120, listed));
    const std::string chat = text::B5("玩家") + ": good luck at the tables tonight";
    for (int i = 1; i < count; ++i) {
        if (i % 10 == 5) {
            msgs.push_back(BuildTableList(kMsgTableList, Tables(i + round)));
        } else if (i % 2 == 0) {
            sPlayerEntry e = Player(i % 10);
            e.state = uint8_t((i / 2) % 4);
            const auto m = BuildPlayerState(e);
            msgs.emplace_back(m.begin(), m.end());
        } else {
            msgs.push_back(BuildChatLine(kMsgChatLine, chat + " #" + std::to_string(i)));
        }
    }
    std::vector<uint8_t> bytes, frame(wire::kFrameSize);
    for (const auto& m : msgs) {
        const size_t n = wire::Frame(m, frame);
        bytes.insert(bytes.end(), frame.begin(), frame.begin() + std::ptrdiff_t(n));
    }
    return bytes;
}

class LoggedInLobby {
public:
    bool LogIn(std::string& error) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<TApplication>(argc_, argv_);
        const fs::path stage = StageDir();
        dir_ = fs::temp_directory_path() / ("lobby_dispatch_bench_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Dunmoral");
        std::error_code ec;
        for (const char* f : {"Client.fil", "Client.cfg", "Client.dat", "NoUpdata.txt", "PortList.txt"})
            fs::copy_file(stage / f, dir_ / f, ec);
        if (!ec) fs::copy_file(stage / "Dunmoral" / "Vantrel.dat", dir_ / "Dunmoral" / "Vantrel.dat", ec);
        if (!ec) fs::copy(stage / "Source", dir_ / "Source", fs::copy_options::recursive, ec);
        if (ec) return Fail(error, "no sample installation in " + stage.string() + " (build the assets first)");
        ProgramPathOverride() = dir_ / "Client";
        Start() = StartData{"127.0.0.1", "demo", "demo123", "1.0", kStartAuto};
        win::SetClock(&clock_);
        hook_ = std::make_unique<win::ScopedMessageBoxHook>();

        peer::LobbyServer::LoginReply reply;
        reply.user.nickname = "Demo";
        reply.user.credit = 1000000;
        reply.divisor = 100;
        server_.SetLoginReply(reply);
        if (!server_.Start()) return Fail(error, "the lobby test server did not start");

        form_ = new TForm1(nullptr);
        lobby_testing::UseServerPort(*form_, server_.Port());
        form_->InitForm();
        lobby_testing::PumpByHand(*form_);  // ticks are ours
        lobby_testing::Set(*form_, kFlagActivated, true);
        form_->StartLobby();
        if (!lobby_testing::Socket(*form_) ||
            !Until([&] { return lobby_testing::SocketUp(*form_); }))
            return Fail(error, "the lobby did not connect");
        // The login goes out with the connect; its reply is taken by a tick.
        if (!Until([&] {
                Tick(0);
                return lobby_testing::Has(*form_, kFlagLoginHandled);
            }))
            return Fail(error, "no login reply was handled");

        form_->startup.installCheck = false;
        RoomEntry entry;
        entry.game = kRoomGame;
        form_->room().OpenRoomView(entry);
        Tick();
        if (!form_->room().shown) return Fail(error, "the room view did not open");
        return true;
    }

    ~LoggedInLobby() {
        if (form_) form_->Free();
        QCoreApplication::processEvents();
        hook_.reset();
        win::ResetClock();
        server_.Stop();
        app_.reset();
        ProgramPathOverride().clear();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // One pump tick after the bytes came in, then the repaints it caused.
    void Feed(const std::vector<uint8_t>& bytes) {
        lobby_testing::Socket(*form_)->Receive(lobby_testing::Socket(*form_)->Active(),
                                               bytes.data(), int(bytes.size()));
        Tick();
    }

    bool Alive() const {
        return lobby_testing::Socket(*form_) && lobby_testing::Has(*form_, kFlagConnected);
    }
    size_t Pending() const { return lobby_testing::Waiting(*form_); }
    std::vector<std::string> ChatLines() const {
        auto* view = form_->chat().RichEdit1;
        return view ? view->Lines() : std::vector<std::string>{};
    }
    int ListedIcon(int i) { return form_->screenState().players[size_t(i)].icon; }

private:
    void Tick(uint32_t ms = 50) {
        clock_.Advance(ms);
        lobby_testing::Pump(*form_);
        QCoreApplication::processEvents();
    }
    bool Fail(std::string& error, const std::string& why) {
        error = why;
        return false;
    }

    int argc_ = 1;
    char arg0_[24] = "lobby_dispatch_bench";
    char* argv_[2] = {arg0_, nullptr};
    std::unique_ptr<TApplication> app_;
    fs::path dir_;
    win::ManualClock clock_;
    std::unique_ptr<win::ScopedMessageBoxHook> hook_;
    peer::LobbyServer server_;
    TForm1* form_ = nullptr;
};

// Each iteration is one pump tick of count messages (100 ticks of 100 make
// the 10,000 messages); ticks alternate between two rounds of table lists.
void PumpMessages(benchmark::State& state, int count) {
    LoggedInLobby lobby;
    std::string error;
    if (!lobby.LogIn(error)) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    const std::vector<uint8_t> batches[2] = {Batch(count, 0), Batch(count, 1)};
    int tick = 0;
    for (auto _ : state) lobby.Feed(batches[tick++ % 2]);
    if (!lobby.Alive()) return state.SkipWithError("the lobby lost its connection");
    if (lobby.Pending() != 0) return state.SkipWithError("messages were left in the queue");
    // The view keeps a bounded number of lines; the newest are the batch's last two.
    const auto lines = lobby.ChatLines();
    const auto last = [&](int i) { return " #" + std::to_string(count - i); };
    if (lines.size() < 2 || !lines.back().ends_with(last(1)) ||
        !lines[lines.size() - 2].ends_with(last(3)))
        return state.SkipWithError("chat lines went missing");
    if (lobby.ListedIcon(8) != ((count - 2) / 2) % 4)
        state.SkipWithError("the player states did not reach the list");
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
void BM_Pump100Messages(benchmark::State& state) {
    PumpMessages(state, 100);
}
void BM_Pump1000Messages(benchmark::State& state) {
    PumpMessages(state, 1000);
}
BENCHMARK(BM_Pump100Messages)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pump1000Messages)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
