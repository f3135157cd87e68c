// The baccarat form's messages from the server. Every message goes through
// its decoder first: one that is short, or whose seat, area, result index
// or card codes are out of range, is dropped with a debug line.
#include <cstring>

#include "Main.h"
#include "text/Big5.h"
#include "win/Clock.h"
#include "win/Debug.h"

using namespace baccarat;

namespace {

// Logs a message whose decoder returned nothing and reports whether there is a value. The cases
// below test this before they dereference m, because an empty optional has nothing to read.
template <class T>
bool Got(const std::optional<T>& m, int32_t id) {
    if (!m) win::OutputDebugString(("Game020: message " + std::to_string(id) + " dropped").c_str());
    return m.has_value();
}

}  // namespace

// Both ticks are stamped before decoding, so even a dropped or unknown message counts as a sign of
// life. WatchTheServer measures silence from LastHeardTick, while LogicFrame times its keep-alive
// from LastMessageTick.
void TForm1::GameMessage(std::span<const uint8_t> msg) {
    LastMessageTick = LastHeardTick = win::GetTickCount();
    const int32_t id = kit::MessageId(msg);
    if (id != kSeatJoin && id != kSeatLeave && Lib()) Lib()->ErsWaitSync();
    switch (id) {
        case kSeatJoin: {
            const auto m = DecodeSeatJoin(msg);
            if (Got(m, id)) OnPlayerJoin(*m);
            break;
        }
        case kSeatLeave: {
            const auto m = DecodeSeat(msg, kSeatLeave);
            if (Got(m, id)) OnPlayerLeave(*m);
            break;
        }
        case kWaitSync: {
            const auto m = DecodeWaitSync(msg);
            if (Got(m, id) && Lib()) Lib()->SetWaitSync(unsigned(m->at24), m->at20);
            break;
        }
        case kBettingOpen: {
            const auto m = DecodeBettingOpen(msg);
            if (Got(m, id)) OnBettingOpen(*m);
            break;
        }
        case kRoundState: {
            const auto m = DecodeRoundState(msg);
            if (Got(m, id)) OnRoundState(*m);
            break;
        }
        case kCards: {
            const auto m = DecodeCards(msg);
            if (Got(m, id)) OnCards(*m);
            break;
        }
        case kSeatChip: {
            const auto m = DecodeSeatChip(msg);
            if (!Got(m, id)) break;
            // Money and bet are totals that replace the old values; nothing is added or
            // subtracted, so the same message twice leaves the seat unchanged.
            auto& l = Seats[m->seat].ledger;
            l.money = m->money;
            l.bets[m->area] = m->bet;
            RedrawSeat(m->seat);
            break;
        }
        case kSeatCleared: {
            const auto m = DecodeSeat(msg, kSeatCleared);
            if (!Got(m, id)) break;
            Seats[*m].ledger.ClearAll();
            RedrawSeat(*m);
            break;
        }
        case kSeatAreaBack: {
            const auto m = DecodeSeatAreaBack(msg);
            if (!Got(m, id)) break;
            Seats[m->seat].ledger.ClearArea(m->area);
            RedrawSeat(m->seat);
            break;
        }
        case kSeatRebet: {
            const auto m = DecodeSeatRebet(msg);
            if (!Got(m, id)) break;
            auto& l = Seats[m->seat].ledger;
            // The seat's money is worked out here: the bets are replaced, then their sum is taken
            // off. With 1000 in hand and bets of 100, 50 and 0, the seat is left with 850.
            for (int a = 0; a < kAreas; ++a) l.bets[a] = m->bets[a];
            l.money -= l.Sum();
            RedrawSeat(m->seat);
            break;
        }
        case kRejoin:
            OnRejoin();
            break;
        case kNotice: {
            const auto m = DecodeNotice(msg);
            if (Got(m, id)) OnServerNotice(*m);
            break;
        }
        case kSeatReady: {
            const auto m = DecodeSeat(msg, kSeatReady);
            if (Got(m, id)) StartDoll(*m, kDollReady);
            break;
        }
        default:
            break;
    }
}

// Name and money must be stored before the Show calls, which read them back from Seats.
// ShowSeatName also sets kSeatOccupied, which makes the seat count in OnBettingOpen and
// OnRoundState.
void TForm1::OnPlayerJoin(const SeatJoin& m) {
    auto& s = Seats[m.seat];
    if (Lib()) Lib()->AddMan(m.seat, m.name.c_str(), m.money, m.value);
    // strncpy writes no terminator when the name fills the space, so the last byte is set by hand;
    // a longer name is cut.
    std::strncpy(s.name, m.name.c_str(), sizeof s.name - 1);
    s.name[sizeof s.name - 1] = 0;
    s.entryMoney = m.money;
    s.ledger.money = s.ledger.roundStartMoney = m.money;
    ShowSeatName(m.seat);
    ShowSeatPanel(m.seat);
    if (m.seat == OwnSeat) ShowSeatPanel(kSeats);
    PlaySound(kSndManInto);
    s.flags |= kSeatJoinedThisRound;
}

// Zeroing the flags drops kSeatOccupied and must come before RedrawSeat, which hides the chip
// stacks of an unoccupied seat instead of drawing them.
void TForm1::OnPlayerLeave(int seat) {
    auto& s = Seats[seat];
    s.flags = 0;
    s.doll = {};
    kit::Frame(seats[seat].doll, 0);
    PlaySound(kSndManLeave);
    RedrawSeat(seat);
}

// Members are stored ahead of the calls that read them: the shoe counts and card back for
// ShowShoeGauge, RoundNumber for ShowTableRound, Limits for ShowBetRange.
void TForm1::OnBettingOpen(const BettingOpen& m) {
    Limits = {m.minBet, m.maxTotal, m.area0Cap};
    ShoeTotal = m.shoeTotal;
    ShoeLeft = m.shoeLeft;
    CardBack = m.cardBack;
    ShowShoeGauge();
    HistoryRoad(m.historyCount, m.history);
    RoundNumber = m.round;
    ShowTableRound(m.table);
    kit::Shown(exitButton, true);
    MoneyButton(true);
    for (int i = 0; i < kSeats; ++i) {
        auto& s = Seats[i];
        s.ledger.bets.fill(0);
        s.payout.fill(0);
        if (s.Occupied()) {
            s.flags &= ~kSeatJoinedThisRound;
            if (s.ledger.money != m.money[i]) {
                s.ledger.money = m.money[i];
                ShowMoneyTexts(i);
            }
            s.ledger.roundStartMoney = s.ledger.money;
            if (s.doll.motion != kDollIdle) s.doll.Start(kDollIdle);
        }
        DrawChipStack(i);
        DrawPayoutStack(i);
    }
    kit::Shown(waitPic, false);
    kit::Shown(waitOthers, false);
    if (highlight) highlight->SetColor(255, 255, 255, 0);
    if (!OwnIsBanker()) kit::Shown(readyButton, true);
    ShowRebetButton();
    kit::Place(countdownDigits[0], 360, 250);
    kit::Place(countdownDigits[1], 394, 250);
    BettingMs = m.bettingMs;
    // A negative time is raised to 0 before the cast, since -1 as uint32_t would give a countdown
    // of 4294967295 ms.
    ShowCountdownDigits(Countdown.Start(uint32_t(std::max(BettingMs, 0)), win::GetTickCount()));
    RoundFlags |= kRunning | kCountdownShown | kBetting;
    kit::Shown(highlight, true);
    ShowBetRange();
}

void TForm1::OnRoundState(const RoundState& m) {
    RoundNumber = m.round;
    ShowTableRound(m.table);
    HistoryRoad(m.historyCount, m.history);
    ShoeTotal = m.shoeTotal;
    ShoeLeft = m.shoeLeft;
    CardBack = m.cardBack;
    Limits = {m.minBet, m.maxTotal, m.area0Cap};
    ShowShoeGauge();
    for (int i = 0; i < kSeats; ++i) {
        auto& s = Seats[i];
        if (!s.Occupied()) continue;
        s.ledger.money = m.money[i];
        s.entryMoney = m.entryMoney[i];
        for (int a = 0; a < kAreas; ++a) s.ledger.bets[a] = m.bets[i][a];
        // The money sent here still includes the bets on the table, so they come off: 5000 with
        // bets of 200, 0 and 100 shows as 4700.
        s.ledger.money -= s.ledger.Sum();
        ShowMoneyTexts(i);
        DrawChipStack(i);
    }
    if (BankerRoom()) ShowBankerEntry();
    // kWaiting turns on the keep-alive in LogicFrame and tells OnCards to leave the money alone.
    RoundFlags |= kRunning | kWaiting;
    kit::Shown(waitPic, true);
    LastMessageTick = win::GetTickCount();
    ShowBetRange();
}

void TForm1::OnCards(const Cards& m) {
    EndBetting();
    // With this bit gone CountdownTick returns at once, so no kCountdownEnd goes out after the
    // cards have arrived.
    RoundFlags &= ~kCountdownShown;
    for (int h = 0; h < 2; ++h) {
        Hands[h].codes = m.hands[h];
        for (auto* c : Hands[h].cards) {
            kit::Frame(c, kCardBack);
            kit::Shown(c, false);
        }
        Hands[h].points = 0;
        ShowHandPoints(h);
    }
    for (int i = 0; i < kSeats; ++i) {
        auto& s = Seats[i];
        s.results = m.results[i];
        s.payout.fill(0);
        // Keeps the bets for the next round, where ShowRebetButton and RepeatLastBets use them;
        // OnBettingOpen zeroes the current ones.
        s.ledger.lastBets = s.ledger.bets;
        if (!(RoundFlags & kWaiting)) s.ledger.money = s.ledger.roundStartMoney = m.money[i];
    }
    // RenderFrame indexes resultPics with this as soon as kScriptRuns is set, so it is stored
    // first and relies on the decoder's range check.
    ResultIndex = m.result;
    PayoutDelay = 0;
    RoundFlags |= kScriptRuns;
    ScriptPos = 0;
}

// A rejoin does not undo a leave: the leave screen and a server message end
// the program whatever comes after them.
void TForm1::OnRejoin() {
    if (FrameStage == kStageHalted || (RoundFlags & (kLeaving | kEndingOnMessage))) return;
    // A plain assignment, not an OR: betting, waiting, countdown and a sent decision are all
    // forgotten. The seats keep their occupancy and money.
    RoundFlags = kRunning;
    ++RoundNumber;
    for (auto& s : Seats) {
        s.ledger.bets.fill(0);
        s.flags &= kSeatOccupied;
    }
    Login();
}

void TForm1::OnServerNotice(const Notice& m) {
    RoundFlags &= ~kCountdownShown;
    std::string text = NoticeText(m.code, m.a, m.b, RoomMode);
    // A code the program does not know still ends the game, with its number.
    if (text.empty())
        text = (RoomMode == 0 ? "伺服器訊息 " : "Server message ") + std::to_string(m.code);
    ShowServerMessage(text::Utf8ToBig5(text));
}
