// Reads the media settings file `Source` and makes every object of the game.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "SlotMediaNames.h"
#include "SlotPlay.h"
#include "shell/MediaLoader.h"
#include "shell/Sprites.h"
#include "win/Clock.h"

using namespace slot;
using namespace kit;

using kit::Numbered;
namespace mk = kit::keys;
namespace sk = slot::media::keys;
using K = kit::MediaKind;

int SlotPlay::GameRandom(int n) {
    // Gives 0 to n - 1 for a positive n. The test for 0 is needed because a remainder by 0 is
    // undefined.
    return n == 0 ? 0 : std::rand() % n;
}

// Opens the table once: take the start data, clear the round, load the media, draw the first bet,
// then join. A second call ends the game instead of loading everything twice.
void SlotPlay::LoadTable() {
    if (TableLoaded) return Terminate();
    TableLoaded = true;
    const std::optional<TableStart> start = host_.Start();
    // TableLoaded is already set at this point, so a later call does not try again but terminates.
    if (!start) return;
    PlayerHandle = start->handle;

    // Round values start clean.
    Credits = StartCredits = Coin = 0;
    WinToTransfer = 0, TransferFlag = false, BigWin = false, JackpotWin = 0, JackpotFlag = 0;
    JackpotTarget = JackpotShown = JackpotValue = 0;
    Odo = {};
    ScatterFlag = 0, BonusKind = 0, Music = true, JackpotReport = 0, WheelLoop = false,
    LinkOffFlag = false;
    host_.MoneyButtonAt(-100, -100);
    Panel.Forget();

    // Kept at 1 or more because wins are divided by it, as in LeaveEggGame.
    Divisor = std::max(start->divisor, 1);
    CreditRatio = 1;
    // Index and value are set as a pair here and on the next line, since the bet and line buttons
    // step on from the index.
    BetIndex = 0, BetPerLine = kBetPerLineSteps[0];
    LinesIndex = 5, Lines = kLineSteps[5];
    PlayerName = start->name;
    // Longer names are cut to 19 bytes before they go to the media loader, which uses the name as
    // the first end-score text.
    if (PlayerName.size() > 19) PlayerName.resize(19);
    // Has to come after the clearing above, which sets both to 0.
    Credits = StartCredits = start->money;
    MinGame2Mode = 0;
    SlotMode = SlotModeFor(start->roomMode);

    // Load writes to this round as well as to the screen: the select time and the big-jackpot
    // scale are set from the media. The later steps need its objects and settings.
    const std::optional<MediaSettings> s = host_.LoadMedia(Screen, *this, PlayerName);
    if (!s) {
        // Without its media the game cannot be played: leave.
        SendGameMessage(kLeaveRequest);
        return Terminate();
    }
    MinGame2Mode = s->minGame2Mode;
    WheelLoop = s->wheelLoop;
    if (s->hasMoneyPos) {
        if (SlotMode < 2) {
            // In modes 0 and 1 the button is put outside the picture, whatever place the settings
            // give.
            host_.MoneyButtonAt(-351, -546);
        } else {
            host_.MoneyButtonAt(s->moneyX, s->moneyY);
            host_.MoneyButtonShown(true);
        }
    }

    // Last step.
    SetLineBets(BetPerLine, Lines);
    ShowMeter(Meter::BetPerLine, BetPerLine);
    ShowMeter(Meter::Lines, Lines);
    ShowMeter(Meter::TotalBet, Bet(Coin, BetPerLine, Lines));
    ShowMeter(Meter::Win, 0);
    ShowMeter(Meter::LineBets, 0);
    Screen.BetButtons().Arm(false, 2);
    // Takes back the show from the position step above, so the button starts hidden in every mode.
    host_.MoneyButtonShown(false);
    Screen.ParkAutoRun();
    // Sent last, when the screen, the bet and the meters are ready for whatever the join brings
    // back.
    SendGameMessage(kSlotJoin);
}

// Builds the screen's objects section by section. Later steps use what earlier ones made, such as
// copies of a first picture or the reels' stop frames, so the order matters. An object can be
// missing, hence the null tests before direct calls; values needed outside are returned in the
// settings or written to the round.
MediaSettings SlotScreen::Load(const kit::MediaReader& r, SlotRound& round,
                               const std::string& playerName) {
    cVantrel* lib = r.Lib();
    MediaSettings s;
    // Without the library nothing can be made, so the settings go back with their defaults.
    if (!lib) return s;
    using kit::kLineCut;
    using kit::kStripCut;

    // 1-4: settings
    if (r.Has(media::kMinGame2, sk::kMode)) s.minGame2Mode = r.Int(media::kMinGame2, sk::kMode, 2);
    if (r.Has(media::kGameNane, sk::kName)) s.caption = r.Str(media::kGameNane, sk::kName);
    if (r.Has(media::kSetMoneyPos, sk::kPosX)) {
        s.hasMoneyPos = true;
        s.moneyX = r.ScreenInt(media::kSetMoneyPos, sk::kPosX, -100);
        s.moneyY = r.ScreenInt(media::kSetMoneyPos, sk::kPosY, -100);
    }
    // 888 stands for "no such key": a colour part ends at 255, so no usable setting can equal it.
    // Without kRed the background colour is left alone.
    if (r.Int(media::kBGBackColor, sk::kRed, 888) != 888)
        lib->SetBackgroundColor(uint8_t(r.Int(media::kBGBackColor, sk::kRed)),
                                uint8_t(r.Int(media::kBGBackColor, sk::kGreen)),
                                uint8_t(r.Int(media::kBGBackColor, sk::kBlue)));

    // 5: sounds; slot 0 BGM, 1 BonusBGM, 2.. Sound1..
    std::vector<std::string> soundKeys;
    // All the key names are made before any row takes a c_str() from them. Growing this vector
    // later could move the strings and leave the rows with dead pointers.
    for (int n = 1; n <= 32; ++n) soundKeys.push_back(Numbered(sk::kSoundN, n));
    std::vector<kit::MediaRow> sounds = {
        {.kind = K::Sound, .section = media::kMusic, .key = sk::kBGM, .slot = 0},
        {.kind = K::Sound, .section = media::kMusic, .key = sk::kBonusBGM, .slot = 1},
    };
    // Sound n goes to slot n + 1, after the two pieces of music: Sound1 to slot 2, Sound32 to slot
    // 33.
    for (int n = 1; n <= 32; ++n)
        sounds.push_back({.kind = K::Sound,
                          .section = media::kMusic,
                          .key = soundKeys[size_t(n - 1)].c_str(),
                          .slot = n + 1});
    // A view into the vector, so no row may be added to it from here on.
    const std::span<const kit::MediaRow> all(sounds);
    // The base music is loaded by itself, so its volume is set and it starts playing only if that
    // one row succeeded. The bonus music gets its volume the same way but is not started.
    if (kit::LoadRows(r, all.first(1))) {
        lib->SoundVolume(0, r.Int(media::kMusic, sk::kBGMVolume));
        lib->SoundPlay(0, true);
    }
    if (kit::LoadRows(r, all.subspan(1, 1)))
        lib->SoundVolume(1, r.Int(media::kMusic, sk::kBonusBGMVolume));
    kit::LoadRows(r, all.subspan(2));
    s.wheelLoop = r.Int(media::kMusic, sk::kWheelLoop) != 0;

    // 6-16: pictures
    const kit::MediaRow pictures[] = {
        {.kind = K::Picture, .section = media::kLinkOff, .target = &M.linkOff},
        {.kind = K::Picture, .section = media::kNoBetMin, .target = &M.noBetMin},
        {.kind = K::Digits, .section = media::kMsgNumber, .target = &M.msgNumber},
        {.kind = K::Picture, .section = media::kEndScore, .target = &M.endScore},
        {.kind = K::Picture, .section = media::kDesk, .target = &M.desk},
        {.kind = K::Picture, .section = media::kHelp, .target = &M.help},
        {.kind = K::Picture, .section = media::kReadJackpot, .target = &M.readJackpot},
        {.kind = K::Picture, .section = media::kMinGame, .target = &M.minGame},
        {.kind = K::Picture, .section = media::kFreeSpinTab, .target = &M.freeSpinTab},
        {.kind = K::Picture, .section = media::kFreeSpin01, .target = &M.freeSpin01},
        {.kind = K::Picture, .section = media::kFreeBG, .target = &M.freeBG},
    };
    kit::LoadRows(r, pictures);
    if (M.msgNumber) M.msgNumber->SetNumberSpace(0);

    // 17-20: strips
    M.swapNumber[0] = r.CutPicture(Numbered(media::kSWAPNUMBERN, 0), nullptr, kStripCut);
    // The other two strips are made from the first, so without it they are not tried.
    if (M.swapNumber[0])
        for (int i = 1; i <= 2; ++i) {
            const std::string sec = Numbered(media::kSWAPNUMBERN, i);
            if (!r.HasFile(sec))
                M.swapNumber[size_t(i)] = r.CutPicture(sec, M.swapNumber[0], kStripCut);
        }
    // 480 is the banner's rest position. FreeSpinResultSteps starts a win transfer only while
    // BannerTop has this value.
    BannerTop = 480;
    // The banner starts at its own first cut, whatever SpliteTop says.
    M.chipMove = r.CutPicture(media::kChipMove, nullptr, kStripCut);
    Cut(M.chipMove, r.ScreenInt(media::kChipMove, mk::kSpliteLeft), BannerTop,
        r.ScreenInt(media::kChipMove, mk::kWidth), r.ScreenInt(media::kChipMove, mk::kHight));

    // 21-40: paylines in five groups, each sharing its first picture
    for (auto [first, last] : {std::pair{1, 7}, {8, 10}, {11, 14}, {15, 18}, {19, 20}}) {
        cImage* head = r.CutPicture(Numbered(media::kLinkLineN, first), nullptr, kLineCut);
        // Without its first picture the whole group is left out and its payline entries are not
        // set.
        if (!head) continue;
        M.payline[size_t(first - 1)] = head;
        for (int n = first + 1; n <= last; ++n)
            M.payline[size_t(n - 1)] = r.CutPicture(Numbered(media::kLinkLineN, n), head, kLineCut);
    }
    joinedLines_ = lib->LoadFromTexture(nullptr);
    joinedSet_ = 0, joined_ = false;

    // 41-46
    const kit::MediaRow ports[] = {
        {.kind = K::Picture, .section = media::kJackpotCon, .target = &M.jackpotCon},
        {.kind = K::Picture, .section = media::kOutChipPort, .target = &M.outChipPort},
    };
    kit::LoadRows(r, ports);
    if (r.HasFile(media::kOutChipPortCLR2)) {
        M.outChipPortClr2 = r.Picture(media::kOutChipPortCLR2);
    } else if (M.outChipPort) {
        // A copy of the port's picture at its own place.
        const char* sec = media::kOutChipPortCLR2;
        M.outChipPortClr2 = lib->LoadFromTexture(M.outChipPort);
        Place(M.outChipPortClr2, float(r.ScreenInt(sec, mk::kLeft)),
              float(r.ScreenInt(sec, mk::kTop)));
        Shown(M.outChipPortClr2, r.Int(sec, mk::kVisible) != 0);
    }
    M.jackpotBG = r.Picture(media::kJackpotBG);

    // Used below as the upper bound for GameRandom, not as a seed. It is read once, so all the
    // cells draw from the same range.
    const int64_t now = win::WallSeconds();
    if (cImage* c0 = r.CellPicture(media::kWheel)) {
        const char* sec = media::kWheel;
        const int w = r.ScreenInt(sec, mk::kWidth), h = r.ScreenInt(sec, mk::kHight),
                  left = r.ScreenInt(sec, mk::kLeft), top = r.ScreenInt(sec, mk::kTop),
                  sx = r.ScreenInt(sec, sk::kShiftPosX), sy = r.ScreenInt(sec, sk::kShiftPosY);
        M.cells[0] = c0;
        // Cell 0 is the loaded picture itself; the others share its texture but have their own
        // symbol and place.
        for (int i = 1; i < int(kCells); ++i) {
            cImage* c = lib->LoadFromTexture(c0);
            if (!c) continue;
            c->SetIndex(w, h);
            // Shows a random symbol from 0 to 10 until the first spin.
            c->SetIndexNo(SlotPlay::GameRandom(int(now)) % 11);
            // Cells run down each reel and then to the next: cell 7 is column 2, row 1, and so
            // sits at 2 * sx + left and 1 * sy + top.
            c->SetPosition(float((i / 3) * sx + left), float((i % 3) * sy + top));
            M.cells[size_t(i)] = c;
            // True for the top cell of each further reel, so cell 6 sets the stop frame of reel 2.
            // The remainder keeps the frame between 0 and 22.
            if (i % 3 == 0)
                StopFrame[size_t(i / 3)] = (SlotPlay::GameRandom(int(now)) + (i / 3) * w) % 23;
        }
        // Includes cell 0, which the loop above leaves out.
        for (auto* c : M.cells) Shown(c, r.Int(sec, mk::kVisible) != 0);
    }
    M.baseMoney = r.CellPicture(media::kBaseMoney);

    // 47-52: animations
    if (r.HasFile(media::kLoop)) {
        // Five reel spins, each shifted right; shown at their stop frames, not played.
        const char* sec = media::kLoop;
        const int left = r.ScreenInt(sec, mk::kLeft), top = r.ScreenInt(sec, mk::kTop),
                  shift = r.ScreenInt(sec, sk::kShiftLeft);
        M.reelSpin[0] =
            lib->LoadQuorveAnimate(r.Path(r.Str(sec, mk::kFileName)).c_str(), left, top);
        // The other reels are made from the first, so nothing more is made if its file failed to
        // load. With left at 100 and a shift of 150, reel 4 stands at 700.
        for (int k = 1; k < 5 && M.reelSpin[0]; ++k)
            M.reelSpin[size_t(k)] = lib->LoadQuorveAnimate(M.reelSpin[0], left + k * shift, top);
        for (size_t k = 0; k < 5; ++k) {
            Motion(M.reelSpin[k], r.Int(sec, mk::kMotionNo));
            // Uses the stop frames picked with the cells above, so this block has to come after
            // them. StartFreeSpin starts the reels from the same frames.
            Frame(M.reelSpin[k], StopFrame[k]);
            Shown(M.reelSpin[k], r.Int(sec, mk::kVisible) != 0);
        }
    }
    M.jackpotAni = r.Animation(media::kJackpotAni);
    if (r.HasFile(media::kWheeldeffectAni)) {
        // One effect per cell, neither set to a motion nor played until a win.
        const char* sec = media::kWheeldeffectAni;
        const int left = r.ScreenInt(sec, mk::kLeft), top = r.ScreenInt(sec, mk::kTop),
                  sl = r.ScreenInt(sec, sk::kShiftLeft), st = r.ScreenInt(sec, sk::kShiftTop);
        M.cellEffect[0] =
            lib->LoadQuorveAnimate(r.Path(r.Str(sec, mk::kFileName)).c_str(), left, top);
        // The effects are laid out like the cells, three down and then one column on, so effect i
        // always covers cell i.
        for (int i = 1; i < int(kCells) && M.cellEffect[0]; ++i)
            M.cellEffect[size_t(i)] =
                lib->LoadQuorveAnimate(M.cellEffect[0], left + (i / 3) * sl, top + (i % 3) * st);
        for (auto* a : M.cellEffect) Shown(a, r.Int(sec, mk::kVisible) != 0);
    }
    const kit::MediaRow effects[] = {
        {.kind = K::Animation, .section = media::kMinGameDeffectAni, .target = &M.minGameEffect},
        {.kind = K::Animation, .section = media::kJackpotLEDAni, .target = &M.jackpotLED},
        {.kind = K::Animation, .section = media::kFreeSpinsAni, .target = &M.freeSpinsAni},
    };
    kit::LoadRows(r, effects);
    // Read only when the effect was loaded; 10 is used if the key is missing.
    if (M.minGameEffect) EffectCount = r.Int(media::kMinGameDeffectAni, sk::kMinGamedeffectCnt, 10);

    // 53-66: number displays; a display tied to another is made only with it
    std::vector<kit::MediaRow> numbers = {
        {.kind = K::Decimal,
         .section = media::kJackpotNumberbig,
         .target = &M.jackpotNumberBig,
         .key = sk::kMoneyMack},
        {.kind = K::Decimal,
         .section = media::kJackpotnumber,
         .target = &M.jackpotNumber,
         .key = sk::kMoneyMack},
        {.kind = K::Digits, .section = media::kNumberFreeSpin1, .target = &M.freeSpin1},
        {.kind = K::Digits,
         .section = media::kNumberFreeSpin2,
         .target = &M.freeSpin2,
         .source = &M.freeSpin1,
         .withSource = true},
        {.kind = K::Digits, .section = media::kNumberFreeSpinBonus1, .target = &M.freeSpinBonus1},
        {.kind = K::DigitsOrCopy,
         .section = media::kNumberFreeSpinBonus2,
         .target = &M.freeSpinBonus2,
         .source = &M.freeSpinBonus1},
        {.kind = K::DigitsOrCopy,
         .section = media::kNumberFreeSpinSelectTime,
         .target = &M.freeSpinSelectTime,
         .source = &M.freeSpinBonus1},
        {.kind = K::Digits, .section = media::kNumberLine, .target = &M.numberLine},
        {.kind = K::Digits,
         .section = media::kNumberLineBet,
         .target = &M.numberLineBet,
         .source = &M.numberLine,
         .withSource = true},
        {.kind = K::Decimal,
         .section = media::kNumberWinScore,
         .target = &M.winScore,
         .key = sk::kShowMack},
        {.kind = K::Decimal,
         .section = media::kNumberBET,
         .target = &M.bet,
         .source = &M.winScore,
         .withSource = true,
         .key = sk::kShowMack},
        {.kind = K::DecimalOrCopy,
         .section = media::kNumberCurrent,
         .target = &M.current,
         .source = &M.winScore,
         .withSource = true,
         .key = sk::kShowMack},
        {.kind = K::DecimalOrCopy,
         .section = media::kNumberFreeSpin3,
         .target = &M.freeSpin3,
         .source = &M.winScore},
        {.kind = K::Decimal,
         .section = media::kNumberReShowWinScore,
         .target = &M.reShowWinScore,
         .key = sk::kShowMack},
        {.kind = K::Digits, .section = Numbered(media::kNumberLineN, 0), .target = &M.lineBet[0]},
    };
    // Each line's number is made from entry 0. The source is the address of that pointer and not
    // its value, because nothing in this list is loaded until LoadRows runs below.
    for (size_t n = 1; n <= kLines; ++n)
        numbers.push_back({.kind = K::Digits,
                           .section = Numbered(media::kNumberLineN, int(n)),
                           .target = &M.lineBet[n],
                           .source = &M.lineBet[0],
                           .withSource = true});
    kit::LoadRows(r, numbers);
    // Both act in the round's sums: an hour of choice and a scale a jackpot
    // step can carry keep those far from overflow.
    if (M.jackpotNumberBig)
        round.BigJackpotScale =
            r.Bounded(media::kJackpotNumberbig, sk::kSetShowBigJackpot, 1, 1000000);
    // Goes into the bonus countdown, which counts in seconds. Without this display the round keeps
    // the value it had.
    if (M.freeSpinSelectTime)
        round.SelectTime = r.Bounded(media::kNumberFreeSpinSelectTime, sk::kBonusShowTime, 0, 3600);
    // The decimal points sit lower than the digits' own.
    auto dot = [](cFloatNumber* f, int dw, int dh, bool keepWidth) {
        // With keepWidth, dw is added to the present width; otherwise dw is the new width itself.
        // The height is always changed by dh.
        if (f) f->SetDotSize(keepWidth ? f->GetDotWidth() + dw : dw, f->GetDotHeight() + dh);
    };
    // The one display whose point gets a width of 0; its height shrinks by 4, while the others
    // below grow.
    dot(M.jackpotNumber, 0, -4, false);
    dot(M.winScore, 0, 14, true);
    dot(M.bet, 0, 14, true);
    dot(M.current, 0, 10, true);
    dot(M.freeSpin3, 0, 14, true);
    dot(M.reShowWinScore, 0, 14, true);

    // 88-106: buttons
    std::vector<kit::MediaRow> buttons;
    // Ties a section to its place in M.button, so the order of the calls below need not follow the
    // button numbers.
    auto button = [&](std::string sec, int slot) {
        buttons.push_back(
            {.kind = K::Button, .section = std::move(sec), .target = &M.button[size_t(slot)]});
    };
    button(media::kButtonPayTable, kBtnPayTable);
    button(media::kButtonBetperLine, kBtnBetPerLine);
    button(media::kButtonSelectLine, kBtnSelectLine);
    button(media::kButtonMax, kBtnMax);
    button(media::kButtonSpin, kBtnSpin);
    button(media::kButtonExit, kBtnExit);
    button(media::kButtonAutoRun, kBtnAutoRun);
    button(media::kButtonStop, kBtnStop);
    button(media::kButtonBack, kBtnBack);
    button(media::kButtonJackpotHelp, kBtnJackpotHelp);
    button(media::kButtonJackpotBack, kBtnJackpotBack);
    button(media::kButtonFreeSpinContinue, kBtnFreeSpinContinue);
    button(media::kButtonBackGame, kBtnBackGame);
    // The six slots must follow one another from kBtnMinGameSelect1, since EnterBonus,
    // EnterFreeSpins and OnFreeSpinChoice reach them by adding to it.
    for (int i = 1; i <= 6; ++i)
        button(Numbered(media::kButtonMinGameSelectN, i), kBtnMinGameSelect1 + i - 1);
    kit::LoadRows(r, buttons);
    // The place is noted only if the button was made.
    if (M.button[kBtnAutoRun])
        AutoRunX = r.ScreenInt(media::kButtonAutoRun, mk::kLeft),
        AutoRunY = r.ScreenInt(media::kButtonAutoRun, mk::kTop);

    // 107: end-score texts
    {
        const char* sec = media::kEndScoreTxet;
        // The same 888 test as for the background: without the red part there is no end-score
        // text, and EndLook.present is not set.
        if (r.Int(sec, sk::kEndScoreTextColorR, 888) != 888) {
            auto rgb = [&](const char* kr, const char* kg, const char* kb) {
                // Packs red into the lowest byte, then green, then blue: 255, 128, 0 becomes
                // 0x0080FF. The mask keeps a value above 255 from spilling into the next colour.
                return uint32_t(r.Int(sec, kr) & 0xFF) | uint32_t(r.Int(sec, kg) & 0xFF) << 8 |
                       uint32_t(r.Int(sec, kb) & 0xFF) << 16;
            };
            EndLook.present = true;
            EndLook.color =
                rgb(sk::kEndScoreTextColorR, sk::kEndScoreTextColorG, sk::kEndScoreTextColorB);
            EndLook.background = rgb(sk::kEndScoreTextBGColorR, sk::kEndScoreTextBGColorG,
                                     sk::kEndScoreTextBGColorB);
            EndLook.size = r.Int(sec, sk::kTextSize);
            for (int i = 0; i < 3; ++i) {
                // The keys count from 1 and the arrays from 0, so entry 0 reads the keys numbered
                // 1.
                EndLook.x[size_t(i)] =
                    r.ScreenInt(sec, Numbered(sk::kEndScoreTextNPosX, i + 1).c_str());
                EndLook.y[size_t(i)] =
                    r.ScreenInt(sec, Numbered(sk::kEndScoreTextNPosY, i + 1).c_str());
            }
            for (int i = 0; i < 3; ++i)
                EndLook.visible[size_t(i)] = r.Int(sec, Numbered(sk::kTextNVisible, i + 1).c_str());
            // The texts are set after colours, size, places and visibility have all been read. The
            // second and third start as a single blank.
            SetEndScoreText(0, playerName);
            SetEndScoreText(1, " ");
            SetEndScoreText(2, " ");
        }
    }

    // 108-123: the egg game; the other figures and knocked eggs copy the first
    std::vector<kit::MediaRow> eggs = {
        {.kind = K::Picture, .section = media::kMinGame2BG, .target = &M.minGame2BG},
        {.kind = K::Picture, .section = media::kMinGame2Front, .target = &M.minGame2Front},
    };
    for (int i = 0; i < 4; ++i)
        eggs.push_back({.kind = K::Picture,
                        .section = Numbered(media::kMinGame2EggN, i + 1),
                        .target = &M.egg[size_t(i)]});
    eggs.push_back(
        {.kind = K::Decimal, .section = media::kNumberMinGame2Win, .target = &M.minGame2Win});
    eggs.push_back({.kind = K::Animation, .section = media::kHammerAni, .target = &M.hammer});
    // Both sets are built alike: the first figure is loaded, and figures 2 to 4 may load their own
    // file or copy the first.
    for (auto* set : {&M.dinosaur, &M.knockedEgg}) {
        const char* name = set == &M.dinosaur ? media::kDinosaurAniN : media::kKnockoutEggsAniN;
        eggs.push_back({.kind = K::Animation, .section = Numbered(name, 1), .target = &(*set)[0]});
        for (int i = 2; i <= 4; ++i)
            eggs.push_back({.kind = K::AnimationOrCopy,
                            .section = Numbered(name, i),
                            .target = &(*set)[size_t(i - 1)],
                            .source = &(*set)[0],
                            .withSource = true});
    }
    kit::LoadRows(r, eggs);
    // Starts at 0 without the mark, the same look EnterBonus restores for each egg game.
    if (M.minGame2Win) {
        M.minGame2Win->ShowMark(false);
        M.minGame2Win->SetNumber(0);
    }
    for (int i = 0; i < 4; ++i) {
        // An egg that was not made gets no click area, and MouseDown and MouseMove skip it as
        // well.
        if (!M.knockedEgg[size_t(i)]) continue;
        const std::string sec = Numbered(media::kKnockoutEggsAniN, i + 1);
        EggRects[size_t(i)] = {r.ScreenInt(sec, sk::kSelectX), r.ScreenInt(sec, sk::kSelectY),
                               r.ScreenInt(sec, sk::kSelectX2), r.ScreenInt(sec, sk::kSelectY2)};
    }
    return s;
}
