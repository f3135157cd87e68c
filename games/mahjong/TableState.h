// The mahjong table as the program keeps it, apart from its pictures: seats,
// hands, melds, flowers, discards, the wall, dice, prompts, the timer and the
// settlement. The table machine writes it; the screen reads it every frame
// and draws what it says.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MahjongMessages.h"
#include "PawnLogic.h"
#include "Wall.h"

namespace mahjong {

// TableFlags bits.
enum TableFlag : uint32_t {
    kFlagLoaded = 0x1,
    kFlagLeaving = 0x2,
    kFlagSelecting = 0x4,
    kFlagSequence = 0x8,
    kFlagAckTableStart = 0x10,
    kFlagAckFlowers = 0x20,
    kFlagTimer = 0x40,
    kFlagOwnTurn = 0x80,
    kFlagAckDraw = 0x100,
    kFlagDiscardFlow = 0x200,
    kFlagHeavenlyPrompt = 0x400,
    kFlagMarkSequence = 0x800,
    kFlagServerDiscardMark = 0x1000,
    kFlagSettlement = 0x2000,
    kFlagForcedExit = 0x4000,
    kFlagBoardComplete = 0x8000,
    kFlagServerPlaysSeat = 0x10000,
    kFlagReplayDue = 0x40000,
    kFlagMotionReturns = 0x80000,
    kFlagDiceRolling = 0x100000,
    kFlagDiceShown = 0x200000,
    kFlagFlowerSound = 0x400000,
    kFlagDiceSound = 0x800000,
    kFlagContinueAsked = 0x4000000,
    kFlagLeaveConfirm = 0x8000000,
    kFlagAlarm = 0x10000000,
    kFlagRobPrompt = 0x20000000,
    kFlagJustClaimed = 0x40000000,
    kFlagResultShown = 0x80000000,
};

constexpr int kSeats = 4;
constexpr int kNoSeat = -1;
// An empty auto-play mark entry: above any seat.
constexpr int kNoMark = 99;

enum MeldKind : int { kMeldChowKind = 0, kMeldPongKind = 1, kMeldKongKind = 2 };

// Option buttons (their button numbers).
enum Option : int { kOptChow, kOptPong, kOptKong, kOptReady, kOptWin, kOptPass, kOptions };

// The table's other buttons, by button number.
enum TableButton : int {
    kBtnChow = 0,
    kBtnPong = 1,
    kBtnKong = 2,
    kBtnReady = 3,
    kBtnWin = 4,
    kBtnPass = 5,
    kBtnContinue = 6,
    kBtnLeave = 7,
    kBtnScrollUp = 8,
    kBtnScrollDown = 9,
    kBtnConfirmLeave = 10,
    kBtnCancelLeave = 11,
    kBtnAutoOn = 12,
    kBtnAutoOff = 13,
    kBtnSoundOff = 14,
    kBtnSoundOn = 15,
    kTableButtons = 16,
};

// Sound slots the table plays.
enum TableSound : int {
    kSoundTile = 1,      // deal and draw
    kSoundDiscard = 2,   // discards and flowers
    kSoundClick = 3,     // a released button
    kSoundFlowerFx = 8,  // the flower effect at its 15th frame
    kSoundDice = 9,      // dice landing
    kSoundTableStart = 10,
    kSoundMark = 11,  // auto-play mark
    kSoundDrawnHand = 12,
    kSoundSeatInfo = 13,  // a seat's data arrived
    kSoundCountdown = 15,
    kSoundWinFlash = 18,
    kSoundSlots = 19,  // 0-18
};

// Screen animations the sequences start and wait for.
enum class TableAnim : int {
    Dice,        // "Dice"
    FlowerFx,    // the flower effect
    Mark,        // "CharacterTin.ani": an auto-play mark
    DrawnHand,   // "PassRound.ani"
    WinFlash,    // the win flash (two layers)
    Wait,        // "WaitData.ani" after a catch-up
    TurnFinger,  // the turn indicator
    ResultMark,  // "FinalMark.ani": motion 0-3 self-drawn, 4-7 on a discard, + position
    Count,
};

struct SeatModel {
    int position = 0;     // 0 Down (the own seat), 1 Left, 2 Top, 3 Right
    int moneyAtLoad = 0;  // GetPlayerMoney when the table was loaded
    int money = 0;
    std::string name;       // Big5
    bool computer = false;  // the "AI" marker shows
    bool male = false;
    int character = 0;  // 0-3
    bool busy = false;  // playing an action motion
    int wind = 0;       // 0-3
    int dealerStreak = 0;
    int idleCounter = 0;         // 0-3
    uint32_t idleTick = 0;       // of the last idle motion or auto-play mark
    bool autoIndicator = false;  // the server plays this seat (indicator shown)

    int tiles = 0;  // in hand, melds included (three a meld)
    // Hand slots: melds first (three a meld), then the concealed tiles. The
    // own seat's always; another seat's where laid down or shown face up.
    std::array<TileCode, kMaxHand> hand{};
    std::array<bool, kMaxHand> laidDown{};
    std::array<bool, kMaxHand> hidden{};  // the slot's picture is hidden
    bool faceUp = false;                  // the whole hand shown (result)

    int flowers = 0;
    std::array<TileCode, kMaxFlowers> flowerTiles{};

    int discards = 0;
    std::array<TileCode, kMaxDiscards> discardTiles{};
    std::array<bool, kMaxDiscards> discardGrey{};  // taken by a meld

    int melds = 0;
    std::array<int, kMaxMelds> meldKind{};
    std::array<bool, kMaxMelds> meldShown{};  // a concealed kong stays face down
    // The fourth tile of a kong (-1: none shown).
    std::array<TileCode, kMaxMelds> kongTile{-1, -1, -1, -1, -1};
};

struct SeatDrawTile {
    int x = 0, y = 0;            // the tile
    int labelX = 0, labelY = 0;  // its wind label
    int wind = 0;                // the wind it shows when turned
    bool faceUp = false;
    bool visible = false;
};

struct ActionTimer {
    bool running = false;
    int durationMs = 0;
    uint32_t startTick = 0;
    int warningMs = 0;  // -1 once reported
    int stamp = 0;
    int seat = kNoSeat;
    int promptId = 0;
    bool pictureShown = false;
    int number = -1;  // seconds shown; -1 hidden
};

struct OwnTurnPrompt {
    int id = kTurnPrompt, seat = kNoSeat, timeMs = 0, warningMs = 0, stamp = 0;
};

struct SettlementState {
    // (item number, value) pairs listed on the board, up to 37.
    std::vector<std::pair<int, int>> items;
    int firstRow = 0;  // the first of the 12 rows shown
    bool boardShown = false;
    std::array<bool, kSeats> resultShown{};
    int handsLeft = 0;
};

struct ButtonsShown {
    std::array<bool, kTableButtons> shown{};
    bool optionPanel = false;
};

struct TableState {
    uint32_t flags = 0;
    int ownSeat = 0;
    bool alternative = false;  // the alternative presentation
    bool overTurn = false;
    bool soundOn = true;
    bool autoPlayOn = false;
    bool catchUp = false;

    std::array<SeatModel, kSeats> seats{};
    std::array<int, kSeats> positionSeat{0, 1, 2, 3};  // the seat at each position

    // The own hand: the own seat's slots (melds first, then concealed, the
    // drawn tile at slot 16).
    std::array<TileCode, kMaxHand>& OwnHand() { return seats[size_t(ownSeat)].hand; }
    const std::array<TileCode, kMaxHand>& OwnHand() const { return seats[size_t(ownSeat)].hand; }
    SeatModel& Own() { return seats[size_t(ownSeat)]; }
    const SeatModel& Own() const { return seats[size_t(ownSeat)]; }

    int selectedSlot = -1;
    int selectMode = -1;  // -1 discard, 0 chow, 2 kong, 3 ready-hand discard
    std::array<bool, kMaxHand> greyed{};
    std::array<bool, kMaxHand> raised{};

    TableWall wall;
    int handNumber = 0;  // round wind = / 4, hand of the round = % 4
    int dealerWind = 0;
    int serial = 0, tie = 0, di = 0, penalty = 0;
    std::array<int, 3> dice{};
    bool diceShown = false;
    std::array<SeatDrawTile, kSeats> seatDraw{};
    bool seatsDrawn = false;
    int turnSeat = kNoSeat;  // the turn indicator's seat
    int lastDiscardSeat = kNoSeat;

    ActionTimer timer;
    std::array<bool, kOptions> offered{};
    ButtonsShown buttons;
    int pendingPrompt = -1;

    SettlementState settlement;
    HandResult result{};
    bool afterDrawPicture = false;
    bool hintPanel = false;

    // The leave dialog's three texts (Big5) and where they stand.
    bool exitShown = false;
    std::array<std::string, 3> exitTexts{};
    std::array<std::pair<int, int>, 3> exitPlaces{};
    // The forced-exit box's text while it is open.
    std::string forcedExitText;

    bool chatShown = false, libraryButtonsShown = true, moneyButtonShown = true;
    std::vector<std::string> chatLines;  // lines the table added to the chat area
};

}  // namespace mahjong
