// The mahjong table's logic without the frame library: the dispatcher of the
// server's messages, the table sequences run one operation a frame, the
// prompts and the action timer, the leave dialog and the settlement. It
// reaches the library through TableLink and the screen through MahjongView,
// so that tests run it against the server's table directly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "GameScript.h"
#include "MahjongMessages.h"
#include "MahjongView.h"
#include "PawnLogic.h"
#include "TableState.h"

namespace mahjong {

// What the table asks of the frame library and its window.
class TableLink {
public:
    virtual ~TableLink() = default;
    // A whole message; the link fills the library's header words.
    virtual void Send(const std::vector<uint8_t>& msg) = 0;
    virtual void Login(int32_t id, int32_t stamp) = 0;
    virtual uint32_t Now() const = 0;  // millisecond tick count
    virtual std::string MoneyString(int amount) const { return std::to_string(amount); }
    virtual std::string PlayerName(int seat) const {
        (void)seat;
        return {};
    }
    virtual int PlayerMoney(int seat) const {
        (void)seat;
        return 0;
    }
    virtual bool PlayerMale(int seat) const {
        (void)seat;
        return false;
    }
    virtual int PlayerHandle() const { return 0; }
    virtual int GameParam(int index) const {
        (void)index;
        return 0;
    }
    virtual int TableNumber() const { return 0; }
    virtual void CloseSocket() {}
    virtual void ShowChat(bool line, bool area) { (void)line, (void)area; }
    virtual void ShowLibraryButtons(bool on) { (void)on; }
    virtual void ShowMoneyButton(bool on) { (void)on; }
    virtual void TalkMessage(const std::string& big5) { (void)big5; }
    virtual void ShowLogo(bool on) { (void)on; }
    // Where the mouse rests in the window, once it has moved there.
    virtual std::optional<std::pair<int, int>> Cursor() const { return std::nullopt; }
    // SetStop, then a modal box; returns when it has been closed.
    virtual void ForcedExitBox(const std::string& caption, const std::string& text) {
        (void)caption, (void)text;
    }
    virtual void Terminate() {}
    // Closes the main window (its close rule then applies).
    virtual void CloseWindow() {}
};

// Where a sequence program stands: a word of one of the fixed programs.
struct SeqPos {
    const int32_t* program = nullptr;
    int index = 0;
};

enum class Program {
    TableStart,
    Deal,
    NextHand,
    OpeningFlower,
    AutoMark,
    ServerDiscard,
    Discard,
    Meld,
    KongOther,
    KongOwn,
    KongDraw,
    Draw,
    DrawLoop,
    End,
    Win,
    Settlement,
    DrawnHand,
};
const int32_t* ProgramStart(Program p);
// Entry points a catch-up jumps to (0-7).
const int32_t* CatchUpTarget(int k);

class TableMachine {
public:
    TableMachine(TableLink& link, MahjongView& view);

    TableState S;
    std::vector<std::string> Texts;  // the ".msg" lines, text 0 first
    cPawnLogic Pawn;

    // ---- frames ----
    int LoadStage = 0;
    // The first logic frame: looks, the table, then afterLoad (the money
    // button), the login.
    void FirstFrame(const std::function<void()>& afterLoad = {});
    // Every later logic frame.
    void Frame();

    // ---- messages ----
    void Receive(std::span<const uint8_t> msg);

    // ---- input ----
    // A released button; true when the click sound plays.
    bool Button(int number);
    void HoverHand(int x, int y);
    void ClickHandTile();
    // The window's close: the leave dialog when the close rule says so.
    void OpenLeaveDialog();
    bool LeaveFree() const;

    // ---- sequences ----
    void StartSequence(const int32_t* program);
    void RunSequence();
    void StopSequence();
    void FinishSequence();
    bool Running() const { return (S.flags & kFlagSequence) != 0; }
    SeqPos Seq() const { return {seq_, index_}; }

    // ---- the play log ----
    std::unique_ptr<cGameScript> Script;  // none: nothing is replayed
    uint32_t ReplayTick = 0;
    // A decision is offered: the next logged one is due 500 ms later when
    // the timer's number shows.
    void ArmReplayStep();
    void PlayScriptStep();

    // ---- table ----
    void ResetTable();
    // A hand's tiles, melds, discards, discard flow and settlement list gone.
    void ClearHands();
    // 35019: the settlement phase of the last hand ends.
    void EndSettlement();
    int SeatOfWind(int wind) const;
    void SetUpWall();

    // ---- turn play ----
    void StartActionTimer(int durationMs, int warningMs, bool show, int seat, int promptId);
    void StopActionTimer();
    void TickActionTimer();
    void SendTimerReport(int32_t id);
    void OfferTurnOptions(const OwnTurnPrompt& prompt);
    void OfferClaimOptions(const TurnPrompt& m);
    bool CanWin();
    void CheckRobKong(int kongSeat, TileCode tile);
    void DeclareWin();
    void Pass();
    void AutoDecide();
    void SendClaim(ClaimKind kind, int32_t a = 0, int32_t b = 0, int32_t c = 0);
    void ClosePanel();

    // Hand hit boxes (left, top, right, bottom) of the sixteen tiles and the
    // seventeenth, and the width of one tile; the screen sets them.
    std::array<int, 4> HandBox0{}, HandBox1{};
    double TilePitch = 0;

    // ---- state the Parts keep beside the table ----
    HandSetup Setup{};
    TableStart Start{};
    FlowerReveal Flowers{};
    DrawMessage DrawRec{};
    DiscardMessage DiscardRec{};
    KongMessage KongRec{};
    ChowMessage ChowRec{};
    PongMessage PongRec{};
    HeavenlyReady HeavenlyRec{};
    int PendingMeld = -1, PendingMeldSource = -1;
    int CurrentWind = 0;
    bool CaughtUpBeforeDeal = false, FirstCatchUpDone = false;
    bool Robbing = false;
    OwnTurnPrompt OwnPrompt{};
    bool OptionsShown = false;
    bool ShowNextOwnPromptAtOnce = true;
    int DiscardFlowCount = 0;
    bool DiscardStarted = false, DiscardAcked = false;
    int JustClaimedTile = -1;
    int OwnLastDiscard = -1;
    TileCode LastDiscard = -1;
    std::vector<TileCode> DeclinedWinTiles;  // a set over the 34 codes
    bool SpecialWin = false;
    bool PlayerHasActed = false;
    int HandsPlayed = 0;
    bool LastResultNewHand = false;
    int ExitCountdown = 0;
    std::array<int, 4> Marks{kNoMark, kNoMark, kNoMark, kNoMark};
    int MarkCount = 0;
    ChowOptions Chows{};
    int HoverChow = -1;
    struct Delayed {
        bool armed = false;
        int32_t id = 0;
        int delayMs = 0;
        uint32_t start = 0;
        int32_t a = 0, b = 0;
    } DelayedReply;
    struct AutoContinue {
        bool armed = false;
        int delayMs = 0;
        uint32_t start = 0;
    } AutoCont;
    std::array<bool, 4> SavedButtons{true, false, true, false};

private:
    void Send(const std::vector<uint8_t>& m) { link_.Send(m); }
    void SendBare(int32_t id) { link_.Send(EncodeBare(id)); }
    void SendWord(int32_t id, int32_t value);

    // Handlers.
    void OnSeatInfo(const SeatInfo& m);
    void OnTableStart(const TableStart& m, bool catchUp);
    void OnFlowers(const FlowerReveal& m);
    void OnTurnPrompt(const TurnPrompt& m);
    void OnKong(const KongMessage& m);
    void OnDiscard(const DiscardMessage& m);
    void OnChow(const ChowMessage& m);
    void OnPong(const PongMessage& m);
    void OnMeld(int seat, int timeMs, int warningMs, int stamp, TileCode claimed, int kind);
    void OnDraw(const DrawMessage& m);
    void OnResult(const HandResult& m);
    void OnServerDiscard(const DiscardMessage& m);
    void OnHeavenly(const HeavenlyReady& m);
    void OnForcedExit(const ForcedExit& m);
    void OnNextGame();
    void OnNextHand(const NextHand& m);
    void OnDrawnHand(const DrawnHand& m);
    void OnLeaver(const LeaverNote& m);
    void OnCatchUpEnd();
    void OnTableSync(const TableSync& m);
    void OnDiscardPools(const DiscardPools& m);
    void OnKongNotRobbed(const KongMessage& m);
    void OnServerPlayed(const ServerPlayedSeats& m);

    // Sequence operations.
    void Op(int op, const int32_t* args);
    void Next(int args) { index_ += 1 + args; }
    int SeqSeat() const;
    void DealFour();
    void DrawTile(bool back);
    void TakeDrawnTile();
    void LayDownMeld();
    void LayKong(int seat, TileCode tile, bool newMeld, bool shown, int meldIndex);
    void LayDown(int seat, const std::array<TileCode, 3>& tiles, int kind);
    void StartDiscard(int seat, int slot, TileCode tile, bool own);
    void DiscardSync();
    void MarkServerPlayed(int seat);
    void QueueMark(int seat);
    void SeatsFromWinds(int source);
    void SortOwnHand();
    int ConcealedStart(int seat) const { return 3 * S.seats[size_t(seat)].melds; }
    void LowerTiles();
    void EndSelection();
    void Discard(int slot);
    void NoteDeclinedWin();
    void ShowOption(int option, bool on = true);
    bool AnyOption() const;
    void ResultOfHand(const HandResult& m, bool drawn);
    void ContinuePrompt();
    void RequestContinue();
    void FillScoreList();
    void PlaySound(int slot);

    TableLink& link_;
    MahjongView& view_;
    const int32_t* seq_ = nullptr;
    int index_ = 0;
    int hold_ = 0, countdown_ = 0, waitLength_ = 0;
    int loopStart_ = 0, loopCount_ = 0;
    // Seat draw (operations 8 and 9).
    int drawTile_ = -1, drawTargetX_ = 0, drawTargetY_ = 0, drawStartX_ = 0, drawStartY_ = 0;
};

}  // namespace mahjong
