// The table machine against the mahjong server's table in one thread: what
// the machine sends goes to the table at once, the table's answers reach the
// machine before the next frame, and the tick moves 50 ms a frame.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "MahjongTable.h"
#include "TableMachine.h"
#include "bytes/Bytes.h"

namespace mahjongtest {

using namespace mahjong;
using mahjongserver::Message;

inline int32_t Word(const std::vector<uint8_t>& m, size_t off) {
    return bytes::Reader(m).I32(off);
}

class RigLink : public TableLink {
public:
    mahjongserver::MahjongTable* table = nullptr;  // null: nothing answers
    std::deque<Message> inbox;
    std::vector<Message> sent;
    uint32_t now = 0;
    int handle = 0, tableNumber = 0;
    std::array<int, 5> params{};
    std::array<bool, 4> male{true, false, true, false};
    int boxes = 0, terminated = 0, closes = 0, closedSocket = 0;
    std::string boxCaption, boxText;
    std::vector<std::string> talk;
    std::function<void()> duringBox;
    std::optional<std::pair<int, int>> cursor;

    void Send(const std::vector<uint8_t>& m) override {
        sent.push_back(m);
        if (table)
            for (auto& r : table->Handle(m)) inbox.push_back(std::move(r));
    }
    void Login(int32_t id, int32_t stamp) override {
        LoginMessage l;
        l.h.id = id;
        l.stamp = stamp;
        l.handle = handle;
        Send(Encode(l));
    }
    uint32_t Now() const override { return now; }
    // Not "$" + ...: g++ 12 warns falsely (-Wrestrict) on a text put before a
    // temporary string.
    std::string MoneyString(int amount) const override {
        return std::to_string(amount).insert(0, 1, '$');
    }
    std::string PlayerName(int seat) const override {
        return std::to_string(seat).insert(0, 1, 'P');
    }
    int PlayerMoney(int seat) const override { return 1000 * (seat + 1); }
    bool PlayerMale(int seat) const override { return male[size_t(seat & 3)]; }
    int PlayerHandle() const override { return handle; }
    int GameParam(int i) const override { return i >= 0 && i < 5 ? params[size_t(i)] : 0; }
    int TableNumber() const override { return tableNumber; }
    void CloseSocket() override { ++closedSocket; }
    void TalkMessage(const std::string& t) override { talk.push_back(t); }
    void ForcedExitBox(const std::string& caption, const std::string& text) override {
        ++boxes;
        boxCaption = caption, boxText = text;
        if (duringBox) duringBox();
    }
    void Terminate() override { ++terminated; }
    void CloseWindow() override { ++closes; }
    std::optional<std::pair<int, int>> Cursor() const override { return cursor; }

    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (auto& m : sent) ids.push_back(Word(m, 0));
        return ids;
    }
    size_t Count(int32_t id) const {
        size_t n = 0;
        for (auto& m : sent) n += Word(m, 0) == id;
        return n;
    }
};

struct TableRig {
    RigLink link;
    PlainView view;
    TableMachine m{link, view};
    std::function<void(const Message&)> onReceive;

    void Start() { m.FirstFrame(); }
    // Messages first, then one frame.
    void Frame() {
        while (!link.inbox.empty()) {
            Message msg = std::move(link.inbox.front());
            link.inbox.pop_front();
            if (onReceive) onReceive(msg);
            m.Receive(msg);
        }
        m.Frame();
        link.now += 50;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Deliver(const Message& msg) { m.Receive(msg); }
};

// A table start: seat s has wind s (seat 0 deals), the own hand 0-16.
inline TableStart PlainStart() {
    TableStart t;
    t.setup.winds = {0, 1, 2, 3};
    t.setup.dealerWind = 0;
    t.setup.brokenWind = 0;
    t.setup.breakPoint = 10;
    t.setup.penalty = 300;
    t.setup.handsToPlay = 4;
    t.setup.leaveCosts = 1;
    for (int i = 0; i < 17; ++i) t.setup.ownTiles[size_t(i)] = i;
    t.seatDrawWinds = {0, 1, 2, 3};
    t.drawnWinds = {0, 1, 2, 3};
    t.dice1 = {1, 2, 3};
    t.dice2 = {4, 5, 6};
    return t;
}

// A loaded table whose start sequence has run: every seat dealt.
struct Dealt : ::testing::Test {
    TableRig r;
    virtual TableStart Table() { return PlainStart(); }
    void SetUp() override {
        r.Start();
        r.Deliver(Encode(Table()));
        ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 5000));
        ASSERT_EQ(r.link.Count(kTableStartDone), 1u);
        r.link.sent.clear();
    }
    DrawMessage Draw(int seat, std::vector<TileCode> tiles) {
        DrawMessage d;
        d.seat = seat, d.timeMs = 5000, d.warningMs = 3000, d.stamp = 9;
        d.drawn = int32_t(tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i) d.tiles[i] = tiles[i];
        return d;
    }
    // Another seat's discard, shown to its end.
    void DiscardBy(int seat, TileCode tile) {
        DiscardMessage d;
        d.seat = seat, d.slot = 15, d.tile = tile;
        r.Deliver(Encode(d));
        ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
    }
    // A chance to claim; wind: the seat that may chow.
    void Chance(int wind, int timeMs = 5000, int warningMs = 3000, int stamp = 77) {
        TurnPrompt p;
        p.h.id = kClaimChance;
        p.seat = wind, p.timeMs = timeMs, p.warningMs = warningMs, p.stamp = stamp;
        r.Deliver(Encode(p));
    }
    void OwnTurn(int timeMs = 5000, int warningMs = 3000, int stamp = 5) {
        TurnPrompt p;
        p.seat = r.m.S.ownSeat, p.timeMs = timeMs, p.warningMs = warningMs, p.stamp = stamp;
        r.Deliver(Encode(p));
    }
    // The ids sent since the last call.
    std::vector<int32_t> Sent() {
        auto ids = r.link.Ids();
        r.link.sent.clear();
        return ids;
    }
};

}  // namespace mahjongtest
