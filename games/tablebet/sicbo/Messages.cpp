// The sic bo form's messages: what the server sends, what the game sends.
#include <cstdio>
#include <cstring>

#include "Main.h"
#include "win/Clock.h"

using namespace sicbo;

// The body comes from the codec and reflects the form's state at the moment of the call, so flags
// and bets must be set before sending. An id that is not listed sends nothing.
void TForm1::SendGameMessage(int32_t id) {
    Message m;
    switch (id) {
        case kJoin:
            m = EncodeJoin(OwnSeat);
            break;
        case kPoll:
            m = EncodePoll(OwnSeat);
            break;
        case kBetsEarly:
        case kBetsConfirm:
        case kBetsFinal:
            // The three bet messages carry the same body, the own seat's ledger as it stands, and
            // differ only in their id.
            m = EncodeBets(id, OwnSeat, Own().bets);
            break;
        case kLinkCheck:
            m = EncodeLinkCheck(OwnSeat);
            break;
        case kContinue:
            // PlayOn sets this flag and Leave clears it, each before sending, so one message
            // serves for both answers.
            m = EncodeContinue(OwnSeat, SeatInfo[OwnSeat].flags & kSeatPlaysOn);
            break;
        default:
            return;
    }
    // The library fills its header words; the fields are the codec's.
    auto rec = NewMessage(id, m.size());
    // The codec's message includes its own header space, which is skipped here; subspan needs m to
    // be at least kHeaderSize long.
    rec.Write().Bytes(kHeaderSize, std::span<const uint8_t>(m).subspan(kHeaderSize));
    SendMessage(rec);
}

void TForm1::GameMessage(std::span<const uint8_t> msg) {
    // Closing is final: no late message may put the form back into a running round.
    if (GameState == kClosing) return;
    const int32_t id = kit::MessageId(msg);
    // A player sitting out takes in seat changes, the keep-alive and the call to come back, but
    // nothing of the round in progress.
    if (GameState == kWaitNextRound && id != kSeatInfo && id != kComeBack && id != kKeepAlive &&
        id != kSeatLeft)
        return;
    // Anything heard keeps the link alive, even a message that is dropped.
    LinkWatchdog = kLinkSeconds;
    const bool roundOpen = GameState != kWaitNextRound;
    switch (id) {
        case kRoundStart:
            // The decoders return an empty value for a message they do not accept, and the case
            // then changes nothing.
            if (const auto r = DecodeRoundStart(msg); r && roundOpen) {
                GameState = kBoxIn;
                char text[48];
                std::snprintf(text, sizeof text, "TabNo.%d-%d", r->table, r->round);
                SetText(tableText, text, 18, 0xFFFF, 0, "細明體", 2);
                kit::Place(tableText, 60, 575);
            }
            break;
        case kSeatInfo:
            if (const auto s = DecodeSeatInfo(msg)) {
                auto& seat = SeatInfo[s->seat];
                seat.flags = s->flags;
                // The whole field is cleared first, so a shorter name leaves no tail of the old
                // one and the byte after the copied name is a terminator.
                std::memset(seat.name, 0, sizeof seat.name);
                std::memcpy(seat.name, s->name.data(), std::min(s->name.size(), kNameSize));
                seat.startMoney = s->startMoney;
                BetLedger[s->seat].money = s->money;
                UpdateSeatPanel(s->seat, 3);
            }
            break;
        case kSeatBets:
            // Once betting is over, the ledgers are used for collecting and paying, and a late bet
            // message would overwrite amounts that are being worked on.
            if (GameState != kBetting && GameState != kBettingCloses) break;
            if (const auto b = DecodeSeatBets(msg)) {
                auto& l = BetLedger[b->seat];
                l.money = b->money;
                // The server's copy replaces the seat's whole ledger, the own seat's included, so
                // all of its stacks are redrawn.
                l.bets = b->ledger;
                for (int a = 1; a <= kAreas; ++a) DrawChipStack(b->seat, l.bets[a], a - 1);
                UpdateSeatPanel(b->seat, 2);
                if (b->seat == OwnSeat) RefreshDisplays();
            }
            break;
        case kDiceResult:
            if (const auto d = DecodeDice(msg); d && roundOpen) {
                Dice = *d;
                // Frames count from 0, so a six shows frame 5; the lower limit keeps a 0 from
                // becoming frame -1.
                for (int i = 0; i < 3; ++i) kit::Frame(dice[i], std::max(Dice[i] - 1, 0));
                RoundWinAreas = ComputeWinAreas(Dice);
                // The result is recorded now, but StepState shows it in the list of recent results
                // only after the box has been lifted.
                History.Record(Dice);
                GameState = kResult;
                kit::Motion(boxAnim, 3);
                kit::Shown(boxAnim, true);
                kit::Play(boxAnim);
            }
            break;
        case kTableCode:
            // The code is only remembered here. ResetTable acts on it after the payout, so the
            // current round is still played to its end.
            if (const auto c = DecodeTableCode(msg); c && roundOpen && *c == kCloseAfterRoundCode)
                CloseAfterRound = kCloseAfterRoundCode;
            break;
        case kSetAside:
            if (const auto s = DecodeSetAside(msg); s && roundOpen) {
                // The clock is restarted so that the waiting time is counted from this message and
                // not from an earlier tick.
                Seconds.Restart(win::GetTickCount());
                PollCountdown = *s;
                GameState = kPolling;
            }
            break;
        case kWaitNextGame:
            if (DecodeBare(msg, kWaitNextGame) && roundOpen) {
                GameState = kWaitNextRound;
                // The waiting bit is added to the other flags; coming back replaces them all with
                // kSeatTaken, which also drops an earlier decision to play on.
                SeatInfo[OwnSeat].flags |= kSeatWaiting;
                kit::Frame(status, 2);
                kit::Shown(status, true);
                kit::Shown(waitPlayer, false);
            }
            break;
        case kComeBack:
            if (const auto c = DecodeComeBack(msg)) {
                SeatInfo[OwnSeat].flags = kSeatTaken;
                kit::Shown(tooltip, true);
                kit::Shown(chipCursor, true);
                kit::Frame(status, 0);
                kit::Shown(status, false);
                kit::Shown(waitPlayer, false);
                for (int s = 0; s < kSeats; ++s) {
                    // Empty seats have no flags set, and their money and panel are left alone.
                    if (SeatInfo[s].flags == 0) continue;
                    BetLedger[s].money = c->money[s];
                    UpdateSeatPanel(s, 2);
                }
                SendGameMessage(kJoin);
                Countdown = 10;
                GameState = kWaitRound;
            }
            break;
        case kSeatLeft:
            if (const auto s = DecodeSeatLeft(msg)) {
                // The panel is updated while the seat's record is still filled; the record is
                // emptied afterwards.
                UpdateSeatPanel(*s, 4);
                SeatInfo[*s] = {};
            }
            break;
        default:
            break;  // 65008 and unknown ids only keep the link
    }
}

// The amount is a change, not a new balance, and is added to the own seat's ledger.
void TForm1::MoneyDelta(int amount) {
    Own().money += amount;
    UpdateSeatPanel(OwnSeat, 2);
    RefreshDisplays();
}
