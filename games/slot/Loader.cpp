// Reads the media settings file `Source` and makes every object of the game.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Main.h"
#include "SlotMediaNames.h"
#include "shell/MediaLoader.h"
#include "shell/Sprites.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

using namespace slot;
using namespace kit;

using kit::Numbered;
namespace mk = kit::keys;
namespace sk = slot::media::keys;

int TForm1::GameRandom(int n) {
    return n == 0 ? 0 : std::rand() % n;
}

void TForm1::LoadTable() {
    if (Loaded) return Terminate();
    Loaded = true;
    cVantrel* lib = Lib();
    if (!lib) return;
    PlayerHandle = lib->GetPlayerHandle();

    // Round values start clean.
    Credits = StartCredits = Coin = 0;
    WinToTransfer = 0, TransferFlag = false, BigWin = false, JackpotWin = 0, JackpotFlag = 0;
    JackpotTarget = JackpotShown = JackpotValue = 0;
    Odo = {};
    ScatterFlag = 0, BonusKind = 0, Music = true, JackpotReport = 0, WheelLoop = false,
    LinkOffFlag = false;
    lib->SetMoneyButton(-100, -100);
    Panel.Forget();

    Divisor = std::max(lib->GetGameParam(4), 1);
    CreditRatio = 1;
    BetIndex = 0, BetPerLine = kBetPerLineSteps[0];
    LinesIndex = 5, Lines = kLineSteps[5];
    PlayerName =
        std::string(lib->GetPlayerName(PlayerHandle) ? lib->GetPlayerName(PlayerHandle) : "");
    if (PlayerName.size() > 19) PlayerName.resize(19);
    Credits = StartCredits = lib->GetPlayerMoney(PlayerHandle);
    MinGame2Mode = 0;
    SlotMode = SlotModeFor(lib->GetGameParam(3));

    const std::filesystem::path folder =
        std::filesystem::path(lib->GetSourcePath()) /
        Numbered(media::kSetFolder, std::max(lib->GetGameParam(0), 0));
    const std::filesystem::path settings = folder / media::kSettingsFile;
    if (!std::filesystem::exists(settings)) {
        // Without its media the game cannot be played: say so and leave.
        win::MessageBox(this, "File is not exists!!", "Error", win::MB_OK);
        SendGameMessage(kLeaveRequest);
        return Terminate();
    }
    TIniFile iniFile(settings);
    const kit::MediaReader r(lib, iniFile, folder);
    using kit::kLineCut;
    using kit::kStripCut;

    // 1-4: settings
    if (r.Has(media::kMinGame2, sk::kMode)) MinGame2Mode = r.Int(media::kMinGame2, sk::kMode, 2);
    if (r.Has(media::kGameNane, sk::kName)) SetGameCaption(r.Str(media::kGameNane, sk::kName));
    if (r.Has(media::kSetMoneyPos, sk::kPosX)) {
        const int x = r.Int(media::kSetMoneyPos, sk::kPosX, -100),
                  y = r.Int(media::kSetMoneyPos, sk::kPosY, -100);
        if (SlotMode < 2) {
            lib->SetMoneyButton(-351, -546);
        } else {
            lib->SetMoneyButton(x, y);
            lib->SetMoneyVisible(true);
        }
    }
    if (r.Int(media::kBGBackColor, sk::kRed, 888) != 888)
        lib->SetBackgroundColor(uint8_t(r.Int(media::kBGBackColor, sk::kRed)),
                                uint8_t(r.Int(media::kBGBackColor, sk::kGreen)),
                                uint8_t(r.Int(media::kBGBackColor, sk::kBlue)));

    // 5: sounds; slot 0 BGM, 1 BonusBGM, 2.. Sound1..
    if (r.Sound(0, media::kMusic, sk::kBGM)) {
        lib->SoundVolume(0, r.Int(media::kMusic, sk::kBGMVolume));
        lib->SoundPlay(0, true);
    }
    if (r.Sound(1, media::kMusic, sk::kBonusBGM))
        lib->SoundVolume(1, r.Int(media::kMusic, sk::kBonusBGMVolume));
    for (int n = 1; n <= 32; ++n) {
        r.Sound(n + 1, media::kMusic, Numbered(sk::kSoundN, n).c_str());
        if (n == 2) WheelLoop = r.Int(media::kMusic, sk::kWheelLoop) != 0;
    }

    // 6-16: pictures
    using K = kit::MediaKind;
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
    if (M.swapNumber[0])
        for (int i = 1; i <= 2; ++i) {
            const std::string sec = Numbered(media::kSWAPNUMBERN, i);
            if (!r.HasFile(sec))
                M.swapNumber[size_t(i)] = r.CutPicture(sec, M.swapNumber[0], kStripCut);
        }
    BannerTop = 480;
    // The banner starts at its own first cut, whatever SpliteTop says.
    M.chipMove = r.CutPicture(media::kChipMove, nullptr, kStripCut);
    Cut(M.chipMove, r.Int(media::kChipMove, mk::kSpliteLeft), BannerTop,
        r.Int(media::kChipMove, mk::kWidth), r.Int(media::kChipMove, mk::kHight));

    // 21-40: paylines in five groups, each sharing its first picture
    for (auto [first, last] : {std::pair{1, 7}, {8, 10}, {11, 14}, {15, 18}, {19, 20}}) {
        cImage* head = r.CutPicture(Numbered(media::kLinkLineN, first), nullptr, kLineCut);
        if (!head) continue;
        M.payline[size_t(first - 1)] = head;
        for (int n = first + 1; n <= last; ++n)
            M.payline[size_t(n - 1)] = r.CutPicture(Numbered(media::kLinkLineN, n), head, kLineCut);
    }

    // 41-46
    M.jackpotCon = r.Picture(media::kJackpotCon);
    M.outChipPort = r.Picture(media::kOutChipPort);
    if (r.HasFile(media::kOutChipPortCLR2)) {
        M.outChipPortClr2 = r.Picture(media::kOutChipPortCLR2);
    } else if (M.outChipPort) {
        // A copy of the port's picture at its own place.
        const char* sec = media::kOutChipPortCLR2;
        M.outChipPortClr2 = lib->LoadFromTexture(M.outChipPort);
        Place(M.outChipPortClr2, float(r.Int(sec, mk::kLeft)), float(r.Int(sec, mk::kTop)));
        Shown(M.outChipPortClr2, r.Int(sec, mk::kVisible) != 0);
    }
    M.jackpotBG = r.Picture(media::kJackpotBG);

    const int64_t now = win::WallSeconds();
    if (cImage* c0 = r.CellPicture(media::kWheel)) {
        const char* sec = media::kWheel;
        const int w = r.Int(sec, mk::kWidth), h = r.Int(sec, mk::kHight),
                  left = r.Int(sec, mk::kLeft), top = r.Int(sec, mk::kTop),
                  sx = r.Int(sec, sk::kShiftPosX), sy = r.Int(sec, sk::kShiftPosY);
        M.cells[0] = c0;
        for (int i = 1; i < int(kCells); ++i) {
            cImage* c = lib->LoadFromTexture(c0);
            if (!c) continue;
            c->SetIndex(w, h);
            c->SetIndexNo(GameRandom(int(now)) % 11);
            c->SetPosition(float((i / 3) * sx + left), float((i % 3) * sy + top));
            M.cells[size_t(i)] = c;
            if (i % 3 == 0) StopFrame[size_t(i / 3)] = (GameRandom(int(now)) + (i / 3) * w) % 23;
        }
        for (auto* c : M.cells) Shown(c, r.Int(sec, mk::kVisible) != 0);
    }
    M.baseMoney = r.CellPicture(media::kBaseMoney);

    // 47-52: animations
    if (r.HasFile(media::kLoop)) {
        // Five reel spins, each shifted right; shown at their stop frames, not played.
        const char* sec = media::kLoop;
        const int left = r.Int(sec, mk::kLeft), top = r.Int(sec, mk::kTop),
                  shift = r.Int(sec, sk::kShiftLeft);
        M.reelSpin[0] =
            lib->LoadQuorveAnimate(r.Path(r.Str(sec, mk::kFileName)).c_str(), left, top);
        for (int k = 1; k < 5 && M.reelSpin[0]; ++k)
            M.reelSpin[size_t(k)] = lib->LoadQuorveAnimate(M.reelSpin[0], left + k * shift, top);
        for (size_t k = 0; k < 5; ++k) {
            Motion(M.reelSpin[k], r.Int(sec, mk::kMotionNo));
            Frame(M.reelSpin[k], StopFrame[k]);
            Shown(M.reelSpin[k], r.Int(sec, mk::kVisible) != 0);
        }
    }
    M.jackpotAni = r.Animation(media::kJackpotAni);
    if (r.HasFile(media::kWheeldeffectAni)) {
        // One effect per cell, neither set to a motion nor played until a win.
        const char* sec = media::kWheeldeffectAni;
        const int left = r.Int(sec, mk::kLeft), top = r.Int(sec, mk::kTop),
                  sl = r.Int(sec, sk::kShiftLeft), st = r.Int(sec, sk::kShiftTop);
        M.cellEffect[0] =
            lib->LoadQuorveAnimate(r.Path(r.Str(sec, mk::kFileName)).c_str(), left, top);
        for (int i = 1; i < int(kCells) && M.cellEffect[0]; ++i)
            M.cellEffect[size_t(i)] =
                lib->LoadQuorveAnimate(M.cellEffect[0], left + (i / 3) * sl, top + (i % 3) * st);
        for (auto* a : M.cellEffect) Shown(a, r.Int(sec, mk::kVisible) != 0);
    }
    M.minGameEffect = r.Animation(media::kMinGameDeffectAni);
    if (M.minGameEffect) EffectCount = r.Int(media::kMinGameDeffectAni, sk::kMinGamedeffectCnt, 10);
    M.jackpotLED = r.Animation(media::kJackpotLEDAni);
    M.freeSpinsAni = r.Animation(media::kFreeSpinsAni);

    // 53-66: number displays
    auto dot = [](cFloatNumber* f, int dw, int dh, bool keepWidth) {
        if (f) f->SetDotSize(keepWidth ? f->GetDotWidth() + dw : dw, f->GetDotHeight() + dh);
    };
    M.jackpotNumberBig = r.Decimal(media::kJackpotNumberbig, nullptr, sk::kMoneyMack);
    if (M.jackpotNumberBig)
        BigJackpotScale = std::max(r.Int(media::kJackpotNumberbig, sk::kSetShowBigJackpot, 1), 1);
    M.jackpotNumber = r.Decimal(media::kJackpotnumber, nullptr, sk::kMoneyMack);
    dot(M.jackpotNumber, 0, -4, false);
    M.freeSpin1 = r.Digits(media::kNumberFreeSpin1);
    if (M.freeSpin1) M.freeSpin2 = r.Digits(media::kNumberFreeSpin2, M.freeSpin1);
    M.freeSpinBonus1 = r.Digits(media::kNumberFreeSpinBonus1);
    M.freeSpinBonus2 = r.DigitsOrCopy(media::kNumberFreeSpinBonus2, M.freeSpinBonus1);
    M.freeSpinSelectTime = r.DigitsOrCopy(media::kNumberFreeSpinSelectTime, M.freeSpinBonus1);
    if (M.freeSpinSelectTime)
        SelectTime = r.Int(media::kNumberFreeSpinSelectTime, sk::kBonusShowTime);
    M.numberLine = r.Digits(media::kNumberLine);
    if (M.numberLine) M.numberLineBet = r.Digits(media::kNumberLineBet, M.numberLine);
    M.winScore = r.Decimal(media::kNumberWinScore, nullptr, sk::kShowMack);
    if (M.winScore) {
        M.bet = r.Decimal(media::kNumberBET, M.winScore, sk::kShowMack);
        M.current = r.DecimalOrCopy(media::kNumberCurrent, M.winScore, sk::kShowMack);
    }
    M.freeSpin3 = r.DecimalOrCopy(media::kNumberFreeSpin3, M.winScore);
    dot(M.winScore, 0, 14, true);
    dot(M.bet, 0, 14, true);
    dot(M.current, 0, 10, true);
    dot(M.freeSpin3, 0, 14, true);
    M.reShowWinScore = r.Decimal(media::kNumberReShowWinScore, nullptr, sk::kShowMack);
    dot(M.reShowWinScore, 0, 14, true);
    M.lineBet[0] = r.Digits(Numbered(media::kNumberLineN, 0));
    for (int n = 1; n <= int(kLines) && M.lineBet[0]; ++n)
        M.lineBet[size_t(n)] = r.Digits(Numbered(media::kNumberLineN, n), M.lineBet[0]);

    // 88-106: buttons
    const std::pair<const char*, int> buttons[] = {
        {media::kButtonPayTable, kBtnPayTable},
        {media::kButtonBetperLine, kBtnBetPerLine},
        {media::kButtonSelectLine, kBtnSelectLine},
        {media::kButtonMax, kBtnMax},
        {media::kButtonSpin, kBtnSpin},
        {media::kButtonExit, kBtnExit},
        {media::kButtonAutoRun, kBtnAutoRun},
        {media::kButtonStop, kBtnStop},
        {media::kButtonBack, kBtnBack},
        {media::kButtonJackpotHelp, kBtnJackpotHelp},
        {media::kButtonJackpotBack, kBtnJackpotBack},
        {media::kButtonFreeSpinContinue, kBtnFreeSpinContinue},
        {media::kButtonBackGame, kBtnBackGame},
    };
    for (auto [sec, slot] : buttons) M.button[size_t(slot)] = r.Button(sec);
    if (M.button[kBtnAutoRun])
        AutoRunX = r.Int(media::kButtonAutoRun, mk::kLeft),
        AutoRunY = r.Int(media::kButtonAutoRun, mk::kTop);
    for (int i = 1; i <= 6; ++i)
        M.button[size_t(kBtnMinGameSelect1 + i - 1)] =
            r.Button(Numbered(media::kButtonMinGameSelectN, i));

    // 107: end-score texts
    {
        const char* sec = media::kEndScoreTxet;
        if (r.Int(sec, sk::kEndScoreTextColorR, 888) != 888) {
            auto rgb = [&](const char* kr, const char* kg, const char* kb) {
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
                EndLook.x[size_t(i)] = r.Int(sec, Numbered(sk::kEndScoreTextNPosX, i + 1).c_str());
                EndLook.y[size_t(i)] = r.Int(sec, Numbered(sk::kEndScoreTextNPosY, i + 1).c_str());
            }
            for (int i = 0; i < 3; ++i)
                EndLook.visible[size_t(i)] = r.Int(sec, Numbered(sk::kTextNVisible, i + 1).c_str());
            SetEndScoreText(0, PlayerName);
            SetEndScoreText(1, " ");
            SetEndScoreText(2, " ");
        }
    }

    // 108-123: the egg game
    const kit::MediaRow eggBoard[] = {
        {.kind = K::Picture, .section = media::kMinGame2BG, .target = &M.minGame2BG},
        {.kind = K::Picture, .section = media::kMinGame2Front, .target = &M.minGame2Front},
    };
    kit::LoadRows(r, eggBoard);
    for (int i = 0; i < 4; ++i) M.egg[size_t(i)] = r.Picture(Numbered(media::kMinGame2EggN, i + 1));
    M.minGame2Win = r.Decimal(media::kNumberMinGame2Win);
    if (M.minGame2Win) {
        M.minGame2Win->ShowMark(false);
        M.minGame2Win->SetNumber(0);
    }
    M.hammer = r.Animation(media::kHammerAni);
    M.dinosaur[0] = r.Animation(Numbered(media::kDinosaurAniN, 1));
    if (M.dinosaur[0])
        for (int i = 2; i <= 4; ++i) {
            const std::string sec = Numbered(media::kDinosaurAniN, i);
            M.dinosaur[size_t(i - 1)] = r.Animation(sec, r.HasFile(sec) ? nullptr : M.dinosaur[0]);
        }
    auto eggRect = [&](const std::string& sec, int i) {
        EggRects[size_t(i)] = {r.Int(sec, sk::kSelectX), r.Int(sec, sk::kSelectY),
                               r.Int(sec, sk::kSelectX2), r.Int(sec, sk::kSelectY2)};
    };
    M.knockedEgg[0] = r.Animation(Numbered(media::kKnockoutEggsAniN, 1));
    if (M.knockedEgg[0]) {
        eggRect(Numbered(media::kKnockoutEggsAniN, 1), 0);
        for (int i = 2; i <= 4; ++i) {
            const std::string sec = Numbered(media::kKnockoutEggsAniN, i);
            M.knockedEgg[size_t(i - 1)] =
                r.Animation(sec, r.HasFile(sec) ? nullptr : M.knockedEgg[0]);
            if (M.knockedEgg[size_t(i - 1)]) eggRect(sec, i - 1);
        }
    }

    // Last step.
    SetLineBets(BetPerLine, Lines);
    ShowMeter(Meter::BetPerLine, BetPerLine);
    ShowMeter(Meter::Lines, Lines);
    ShowMeter(Meter::TotalBet, Bet(Coin, BetPerLine, Lines));
    ShowMeter(Meter::Win, 0);
    ShowMeter(Meter::LineBets, 0);
    BetButtons().Arm(false, 2);
    lib->SetMoneyVisible(false);
    ParkAutoRun();
    SendGameMessage(kSlotJoin);
}
