// The per-frame step both machine games run: load, join, the game's states,
// leaving, then the tail of buttons, texts, input, the reply time-out and the
// one request a frame may send. Everything the step needs of the frame
// library goes through MachineIo, so the step runs without it in tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "MachineMessages.h"
#include "MachineRecords.h"

namespace machines {

class MachineIo {
public:
    virtual ~MachineIo() = default;
    virtual void ShowLogoOff() {}
    virtual void LoadMedia() {}  // the game's pictures, numbers, buttons and sounds
    virtual int PlayerMoney() { return 0; }
    virtual int PlayerHandle() { return 0; }
    virtual void PlaceButtons() {}
    virtual void PoolText(int pool, int size) {}  // render and centre on the pool record
    virtual void Play(int slot, bool loop) {}
    virtual void Stop(int slot) {}
    virtual void Send(std::span<const uint8_t> msg) {}
    virtual void DimBackground() {}
    virtual void Close() {}
    virtual void LocalTime(int& minute, int& second, int& millisecond) {}
    virtual void Debug(const char* text) {}
};

enum Sound : int {
    kSoundPress = 2,
    kSoundRefused = 3,
    kSoundWin = 4,
    kSoundLoss = 5,
    kSoundRun = 6,
    kSoundStep = 7,
    kSoundMoney = 8,
    kSoundBack = 9,
    kSoundRunOne = 10,
};

enum State : int {
    kStateLoad = 0,
    kStateIdle = 1,
    kStateJoin = 20,
    kStateLeaving = 88,
};

constexpr int kReplyTimeoutFrames = 160;
constexpr int kNoticeCellNoCredit = 0;
constexpr int kNoticeCellLeave = 1;
constexpr int kNoticeCellCardsLate = 2;
constexpr int kBetLimit = 1000;

// Where each game keeps the records the template works on.
struct TemplateLayout {
    int noticeRecord;
    int limitRecord;
    int limitNumber;
    int limitFrames;
    int poolRecord;
    int moneyRecord;
    int winRecord;
    int moneyNumber;
    int winNumber;
    int joinCode;
    int leaveCode;
};

// A request code of a game: the message it sends and the odd ReplyWait it
// sets (0: no reply is awaited).
struct RequestKind {
    int code;
    int32_t id;
    int replyWait;
};

class MachineRound {
public:
    MachineRound(MachineIo& io, const TemplateLayout& layout, std::span<SpriteRecord> sprites,
                 std::span<NumberRecord> numbers, std::span<ButtonRecord> buttons);
    virtual ~MachineRound() = default;

    // One LogicFrame.
    void Logic();
    // A received message without the library's prefix.
    virtual void Receive(std::span<const uint8_t> msg) = 0;

    int state = kStateLoad;
    int PendingRequest = 0;
    int ReplyWait = 0;
    int leaveAcknowledged = 0;
    int pressedButton = 0;
    int exitStage = 0;
    int exitCountdown = 0;
    int replyTimer = 0;
    PoolPulse pool;
    Box mouseBox;
    bool closed = false;

    SpriteRecord& Rec(int i) { return sprites_[size_t(i)]; }
    NumberRecord& Num(int i) { return numbers_[size_t(i)]; }
    ButtonRecord& Btn(int i) { return buttons_[size_t(i)]; }
    std::span<SpriteRecord> Sprites() { return sprites_; }
    std::span<NumberRecord> Numbers() { return numbers_; }
    std::span<ButtonRecord> Buttons() { return buttons_; }

    int Money() const { return sprites_[size_t(layout_.moneyRecord)].value; }
    int Win() const { return sprites_[size_t(layout_.winRecord)].value; }
    int& MoneyRef() { return Rec(layout_.moneyRecord).value; }
    int& WinRef() { return Rec(layout_.winRecord).value; }
    const TemplateLayout& Layout() const { return layout_; }

    void ShowNotice(int cell);
    void HideNotice();
    void ShowBetLimit();
    // Leaving on the Exit button (state 1 only).
    bool ExitPressed();

protected:
    virtual void LoadRecords() = 0;
    virtual void GameStep() = 0;   // states 1 to 8
    virtual void BeforeTexts() {}  // Game006: the time mixer
    virtual void GameBlinks() {}
    virtual void InputStep() = 0;  // not in state 88
    // The message of a request code, and the odd ReplyWait a play request sets
    // (0 for the join and the leave).
    virtual std::vector<uint8_t> BuildRequest(int code) = 0;
    virtual int ReplyWaitOf(int code) const = 0;

    // Places the number records (visible from first to last) and the
    // buttons (all but button 0) from the game's tables.
    void PlaceTables(std::span<const NumberLook> numbers, int firstShown, int lastShown,
                     std::span<const ButtonLook> buttons);
    // Leaving rules (b) and (c); true when the game now leaves. An amount
    // still to count in holds (c) back.
    bool LeavingChecks(int totalBet, bool amountPending);
    // Clears everything the Logic step needs at load: every record zero and
    // a copy of the first picture's slot.
    void ClearRecords();
    void Sound(int slot, bool loop = false) { io_.Play(slot, loop); }
    // Money to 0 when a reply's reset word is 1.
    void ApplyReset(int32_t reset);
    // The money, win and bet-limit numbers from their records.
    void CopyTemplateNumbers();
    // Moves ReplyWait from the request's odd value to the next even one only.
    void ReplyArrived(int oddValue);

    MachineIo& io_;

private:
    void ExitSequence();
    void TextsAndBlinks();
    void CheckReplyTimeout();
    void FlushRequest();
    void BetLimitStep();

    TemplateLayout layout_;
    std::span<SpriteRecord> sprites_;
    std::span<NumberRecord> numbers_;
    std::span<ButtonRecord> buttons_;
};

// A game's round: its record tables, sized by the game, and its requests
// built from the table of request codes (Request and its Encode are the
// game's messages).
template <class Request, int SpriteCount, int NumberCount, int ButtonCount>
class MachineRoundOf : public MachineRound {
public:
    // The leave reply acknowledges the leave; a reply to a request that
    // awaits one is handed to OnReply, and when it is taken the reset word
    // applies and the wait moves on.
    void Receive(std::span<const uint8_t> msg) final {
        const auto id = MessageIdOf(msg);
        if (!id) return;
        if (const RequestKind* leave = KindOf(Layout().leaveCode); leave && *id == leave->id) {
            leaveAcknowledged = 1;
            return;
        }
        for (const RequestKind& k : kinds_)
            if (k.id == *id && k.replyWait) {
                if (const auto reset = OnReply(*id, msg)) {
                    ApplyReset(*reset);
                    ReplyArrived(k.replyWait);
                }
                return;
            }
    }

protected:
    MachineRoundOf(MachineIo& io, const TemplateLayout& layout, std::span<const RequestKind> kinds)
        : MachineRound(io, layout, sprites_, numbers_, buttons_), kinds_(kinds) {}

    // The fields of a request beyond its id and handle.
    virtual void Fill(int code, Request& r) = 0;
    // Takes a reply in; its reset word, or nullopt when it is dropped.
    virtual std::optional<int32_t> OnReply(int32_t id, std::span<const uint8_t> msg) = 0;

    std::vector<uint8_t> BuildRequest(int code) final {
        const RequestKind* k = KindOf(code);
        if (!k) return {};
        Request r;
        r.id = k->id;
        r.handle = io_.PlayerHandle();
        Fill(code, r);
        return Encode(r);
    }
    int ReplyWaitOf(int code) const final {
        const RequestKind* k = KindOf(code);
        return k ? k->replyWait : 0;
    }

private:
    const RequestKind* KindOf(int code) const {
        for (const RequestKind& k : kinds_)
            if (k.code == code) return &k;
        return nullptr;
    }

    std::span<const RequestKind> kinds_;
    std::array<SpriteRecord, SpriteCount> sprites_{};
    std::array<NumberRecord, NumberCount> numbers_{};
    std::array<ButtonRecord, ButtonCount> buttons_{};
};

}  // namespace machines
