// The blackjack table's step machine with its receive gate, handlers,
// senders, card flights and input, for both programs. Pure: the time comes
// in whole seconds, what goes out is a list of messages, and what the screen
// animates is asked of a Presenter; the screen draws the state.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "blackjack/Digits.h"
#include "blackjack/History.h"
#include "blackjack/Layout.h"
#include "blackjack/Messages.h"
#include "blackjack/Money.h"
#include "blackjack/Seats.h"
#include "blackjack/Variant.h"

namespace blackjack {

// Button ids.
namespace button {
constexpr int kDeal = 1, kClear = 2, kReBet = 3, kInsure = 4, kPass = 5, kHit = 6, kStand = 7,
              kSplit = 8, kDouble = 9, kExit = 10, kChip1 = 11, kChip2 = 12, kChip3 = 13, kYes = 14,
              kNo = 15, kSixteen = 16;
constexpr int kCount = 17;
}  // namespace button

// Pictures the machine shows and hides.
enum class Picture {
    PlaceBets,
    Insurance,
    WaitPlayers,
    ExitQuestion,
    Closing,
    WaitNext,
    PlayerData,
    Score,
    CursorChip,
    ActingMark,
    Countdown,
    MoneyButton,
    Count
};

// Sound slots.
namespace sound {
constexpr int kCard = 1, kLeave = 3, kChip = 5, kRefuse = 6, kChoose = 7, kConfirm = 8, kMusic = 9;
}

// What the screen does for the machine; every call is optional.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void LayoutSeats() {}
    virtual void ShowSeat(int seat) {}       // 0: every seat
    virtual void ShowSeatCards(int seat) {}  // 0: every seat
    virtual void ShowHand(int seat, int hand) {}
    virtual void SplitShift(int seat) {}  // the seat has just split
    virtual void ShowPayout(int seat, PayoutKind kind) {}
    virtual void SettleWins(int frame) {}
    virtual void SettleNatural(int seat, int frame) {}
    virtual void TakeLostBet(int seat, int frame) {}
    virtual void SettleAgainstDealer(int mode, int frame) {}
    virtual void ShowBoxHighlight(int seat) {}  // 0 hides it
    virtual void PlaceActionMenu(int show, Point at) {}
    virtual void ShowShoe() {}
    virtual void ShowEndPanel() {}
    virtual void ShowChipButtons(int32_t money) {}
    virtual void RecheckHover() {}
    virtual void ReportMoney(int32_t money, int seat) {}
    virtual void PlaySound(int slot) {}
    virtual void Debug(const std::string& line) {}
    virtual void CloseProgram() {}
    virtual bool EffectsPlaying() { return false; }
    virtual int32_t PlayerMoney(int seat) { return 0; }
    virtual void PlayNaturalEffect(int seat) {}
};

// One flying card.
struct Flight {
    bool busy = false;
    int sprite = 0;  // 0-11, the deal entry's picture
    int path = 0;
    int keyframe = 0;
    int seat = 0, hand = 0, place = 0;
    uint8_t card = kNoCard;
    int hold = 0;
    // What the screen draws.
    Point at;
    int picture = 0;
    int scale = 100, turn = 0, opacity = 100;
    bool visible = false;
};
constexpr int kFlightSlots = 10;

class Machine {
public:
    Machine(const BlackjackVariant& v, Presenter& p);

    // ---- the frame library's side ----
    struct Room {
        int ownSeat = 0;
        int roomLevel = 0, roomMode = 0, moneyUnit = 1, param1 = 0;
        std::array<std::string, kSeats> names{};
        std::array<int32_t, kSeats> money{};
    };
    // Step 0's loading; sends the first join.
    void Load(const Room& room, int64_t now);
    void Receive(std::span<const uint8_t> msg, int64_t now);
    void Frame(int64_t now);
    void MoneyDelta(int32_t amount);

    // ---- input ----
    void MouseDown(int x, int y, int64_t now);
    void ButtonUp(int id, int64_t now);
    // The window close: true when the window may close now.
    bool CloseRequested(bool moneyPanelBusy, int64_t now);

    // ---- state the screen draws ----
    const BlackjackVariant& variant;
    int step = 0;
    int ownSeat = 0;
    int boxOffset = 0;
    int roomMode = 0, moneyUnit = 1;
    int32_t betTime = 0, roundNo = 0, commission = 0, moneyCap = 0, tableNo = 0;
    int32_t shoeCards = 0;
    int shoeBlink = 0;
    int actingBox = 0, handIndex = 0, frameCount = 0;
    int stepTimeout = 0;
    int64_t stepTime = 0, secondTime = 0, lastMessageTime = 0;
    int64_t waitFrom = 0;  // the wait watchdog counts from here or the last message
    bool joinAccepted = false, dealPending = false, countdownRunning = false, betsConfirmed = false;
    bool naturalShow = false, bustShow = false, actionSent = false, tableClosing = false;
    int waitReason = 0, rejoinTries = 0, roundLimit = 999;
    Table seats{};
    DealScript dealQueue{};
    int dealIndex = 0;
    std::array<Flight, kFlightSlots> flights{};
    History history;
    BetLimits limits;
    int chipPicture = 4;
    int32_t chipValue = 100;
    std::array<int32_t, 3> lastBets{};
    std::array<bool, button::kCount> buttons{};
    std::array<bool, size_t(Picture::Count)> pictures{};
    bool leaveAnswered = false;  // the close may end the program once leaving
    std::vector<Message> sent;   // every message sent, oldest first

    bool Shown(Picture p) const { return pictures[size_t(p)]; }
    bool Shown(int id) const { return id > 0 && id < button::kCount && buttons[size_t(id)]; }
    // Seconds the countdown shows.
    int SecondsLeft(int64_t now) const { return int(stepTimeout - (now - stepTime)); }

private:
    void Send(Message m) { sent.push_back(std::move(m)); }
    void Send(std::vector<Message> ms) {
        for (auto& m : ms) Send(std::move(m));
    }
    void SendAction(int32_t code, int32_t value);
    void SendJoin(bool first);
    void SendBetsConfirmed();
    void ChipButtons(int32_t money);
    void Show(Picture p, bool on) { pictures[size_t(p)] = on; }
    void Show(int id, bool on) {
        if (id > 0 && id < button::kCount) buttons[size_t(id)] = on;
    }
    void Debug(const char* fmt, int a = 0, int b = 0, int c = 0);
    bool Elapsed(int64_t start, double seconds, int64_t now) const {
        return double(now - start) >= seconds;
    }
    bool HasSeat() const { return ValidBox(ownSeat); }
    SeatRecord& Own() { return seats[size_t(HasSeat() ? ownSeat : 0)]; }
    int32_t OwnMoney() { return Own().money; }
    Boxes MyBoxes() const { return PlayerBoxes(variant, ownSeat); }
    int32_t LastBetsSum() const { return lastBets[0] + lastBets[1] + lastBets[2]; }
    bool LastBetsAny() const { return lastBets[0] || lastBets[1] || lastBets[2]; }

    void OnBetOpen(const BetOpen& m, int64_t now);
    void OnSnapshot(const Snapshot& m);
    void OnStep(const StepMessage& m, int64_t now);
    void StepEntry(const StepMessage& m, int64_t now);
    void NaturalTest(bool step9End, int64_t now);
    void OfferInsurance();
    void ShowActionButtons(int64_t now);
    bool DealStep();
    void AnimateCards(int64_t now);
    void ActingCountdown(int64_t now);
    void BettingTimer(int64_t now);
    void RePlayer(int64_t now);
    void ShowEndPanelStep(int64_t now);
    void HideBetting();
    void Leave(int64_t now);
    void ClearShows();

    Presenter& p_;
    Room room_;
};

}  // namespace blackjack
