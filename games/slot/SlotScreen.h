// The slot game's screen: it owns every object the media loader made, the
// layout values read with them, and draws the round's state. Named meters,
// sounds, groups and button slots stand for the library's bare numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "SlotRound.h"
#include "SlotRules.h"
#include "shell/MediaLoader.h"
#include "shell/Sprites.h"
#include "shell/TextSprite.h"

// Button table slots (fixed by section).
enum ButtonSlot : int {
    kBtnPayTable = 0,
    kBtnBetPerLine = 1,
    kBtnSelectLine = 2,
    kBtnMax = 3,
    kBtnSpin = 4,
    kBtnExit = 7,
    kBtnAutoRun = 8,
    kBtnStop = 9,
    kBtnBack = 10,
    kBtnFreeSpinContinue = 11,
    kBtnBackGame = 12,
    kBtnMinGameSelect1 = 13,
    kBtnJackpotHelp = 19,
    kBtnJackpotBack = 20,
    kButtonSlots = 21,
};

// The number displays ShowMeter sets (kind 4 is not used).
enum class Meter : int {
    Lines = 0,       // Game019_Number_Line
    BetPerLine = 1,  // Game019_Number_LineBet
    TotalBet = 2,    // Game019_Number_BET, value / divisor
    Win = 3,         // Game019_Number_WinScore, value / divisor
    LineBets = 5,    // the per-line bets and their paylines
    Credits = 6,     // Game019_Number_Current
    FreeSpins = 7,   // multiplier, spins left and the free-spin total
    Jackpot = 8,     // the lamp level and the big jackpot number
    SelectTime = 9,  // the free-spin choice's seconds
};

// Sound slots: 0 BGM, 1 BonusBGM, then Sound1.. at n + 1.
enum class Sound : int {
    Music = 0,
    BonusMusic = 1,
    Click = 2,
    Spin = 3,
    Win = 5,
    Banner = 6,
    EggMusic = 7,
    Suspense = 8,
    BetStep = 17,  // SlotMode 4: 17 + the bet step
    BigWin = 15,
    HugeWin = 16,
    BonusEntry = 26,
    Jackpot = 27,
    NoWin = 33,
};

// Every object the loader made; null when its section was absent.
struct SlotMedia {
    std::array<cImage*, slot::kCells> cells{};
    std::array<cAnimate*, 5> reelSpin{};
    std::array<cAnimate*, slot::kCells> cellEffect{};
    std::array<cImage*, slot::kLines> payline{};  // line n at n-1
    std::array<cNumberImage*, 21> lineBet{};
    std::array<cButton*, kButtonSlots> button{};
    std::array<cImage*, 3> swapNumber{};
    std::array<cImage*, 4> egg{};
    std::array<cAnimate*, 4> dinosaur{};
    std::array<cAnimate*, 4> knockedEgg{};
    std::array<kit::TextSprite, 3> endScoreText{};

    cImage *linkOff = nullptr, *noBetMin = nullptr, *endScore = nullptr, *desk = nullptr,
           *help = nullptr, *readJackpot = nullptr, *minGame = nullptr, *freeSpinTab = nullptr,
           *freeSpin01 = nullptr, *freeBG = nullptr, *chipMove = nullptr, *jackpotCon = nullptr,
           *outChipPort = nullptr, *outChipPortClr2 = nullptr, *jackpotBG = nullptr,
           *baseMoney = nullptr, *minGame2BG = nullptr, *minGame2Front = nullptr;
    cNumberImage *msgNumber = nullptr, *freeSpin1 = nullptr, *freeSpin2 = nullptr,
                 *freeSpinBonus1 = nullptr, *freeSpinBonus2 = nullptr,
                 *freeSpinSelectTime = nullptr, *numberLine = nullptr, *numberLineBet = nullptr;
    cFloatNumber *jackpotNumberBig = nullptr, *jackpotNumber = nullptr, *winScore = nullptr,
                 *bet = nullptr, *current = nullptr, *freeSpin3 = nullptr,
                 *reShowWinScore = nullptr, *minGame2Win = nullptr;
    cAnimate *jackpotAni = nullptr, *minGameEffect = nullptr, *jackpotLED = nullptr,
             *freeSpinsAni = nullptr, *hammer = nullptr;
};

struct EggRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Holds(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
};

struct EndScoreLook {
    uint32_t color = 0, background = 0;
    int size = 0;
    std::array<int, 3> x{}, y{};
    std::array<int, 3> visible{};
    bool present = false;
};

// What one frame's drawing depends on besides the objects themselves.
struct ScreenFacts {
    slot::SlotState state = slot::SlotState::Load;
    int bonusKind = 0;
    int slotMode = 0;
    bool linkOffBlink = false;  // the link-off notice is on this frame
};

// What the media settings say beyond the objects.
struct MediaSettings {
    int minGame2Mode = 0;
    bool wheelLoop = false;
    bool hasMoneyPos = false;
    int moneyX = -100, moneyY = -100;
    std::string caption;  // empty: keep the design caption
};

class SlotScreen {
public:
    SlotMedia M;

    // layout kept from the settings file
    int AutoRunX = 0, AutoRunY = 0;
    int EffectCount = 10;
    std::array<EggRect, 4> EggRects{};
    EndScoreLook EndLook;
    int BannerTop = 480;
    // reel motion
    std::array<int, 5> StopFrame{};
    std::array<int, 5> Bounce{};

    // The library the objects belong to; null without one (tests).
    void Attach(cVantrel* lib) { lib_ = lib; }
    cVantrel* Lib() const { return lib_; }

    // Makes every object of the settings file; the round takes the values
    // the file sets for it (select time, jackpot scale).
    MediaSettings Load(const kit::MediaReader& r, slot::SlotRound& round,
                       const std::string& playerName);

    // ---- drawing ----
    void Draw(const ScreenFacts& f);
    void DrawEndScore() const;
    void DrawEggGame();
    void DrawPaylines();
    // The shown paylines are drawn as one joined picture (off: one by one,
    // to check both look the same).
    bool JoinLines = true;
    // What the spinning reels hide is left undrawn (off: drawn anyway, to
    // check both look the same).
    bool CoverReels = true;

    // ---- what the round shows ----
    void ShowMeter(Meter kind, int value, const slot::SlotRound& round, int slotMode);
    void ShowLineEffects(const std::array<uint8_t, slot::kCells>& symbols,
                         const std::array<uint8_t, slot::kLines>& lineSymbols);
    void ShowWonLines(const slot::SlotRound& round);
    void PlayScatterCells(const std::array<uint8_t, slot::kCells>& symbols);
    void SetReelSymbols(const std::array<uint8_t, slot::kCells>& symbols);
    void BounceReels();
    void ShowCells(bool full);  // top and bottom rows at full brightness or dimmed
    void SetEndScoreText(int i, const std::string& text);
    void ShowJackpotGroup(bool on);
    void HideJackpotWin();
    void HomeAutoRun();
    void ParkAutoRun();
    void PlaySound(Sound slot, bool loop = false);
    void StopSound(Sound slot);

    // Named groups of the screen.
    kit::SpriteGroup FreeSpinPanel()
        const;                            // Game019_FreeSpin01, its three numbers, Game019_FreeBG
    kit::ButtonSet TableButtons() const;  // payTable, BetperLine, SelectLine, Max, Spin
    kit::ButtonSet PlayButtons() const;   // those and Exit
    kit::ButtonSet BetButtons()
        const;  // BetperLine, SelectLine, Max, Spin, Exit: what the setup arms

private:
    cVantrel* lib_ = nullptr;
    cImage* joinedLines_ = nullptr;
    uint32_t joinedSet_ = 0;
    std::array<float, 2 * slot::kLines> joinedPlaces_{};
    bool joined_ = false;
};
