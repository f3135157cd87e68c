// Reads the media settings file `Source` and makes every object of the game.
#include "Main.h"
#include "shell/Sprites.h"

#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace slot;
using namespace kit;

namespace {

constexpr uint32_t kColorKey = 0xFF00FF00;
constexpr int kPixelFormat = 25;

struct Reader {
    const TIniFile& ini;
    std::filesystem::path folder;  // the media set's folder

    std::string Str(const std::string& sec, const char* key) const { return ini.ReadString(sec, key, "None"); }
    int Int(const std::string& sec, const char* key, int def = 0) const { return ini.ReadInteger(sec, key, def); }
    std::string Path(const std::string& file) const { return (folder / file).string(); }
    static bool Present(const std::string& v) { return v != "None"; }
};

std::string Section(const char* fmt, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

}  // namespace

int TForm1::GameRandom(int n) { return n == 0 ? 0 : std::rand() % n; }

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
    ScatterFlag = 0, BonusKind = 0, Music = true, JackpotReport = 0, WheelLoop = false, LinkOffFlag = false;
    lib->SetMoneyButton(-100, -100);

    Divisor = std::max(lib->GetGameParam(4), 1);
    CreditRatio = 1;
    BetIndex = 0, BetPerLine = kBetPerLineSteps[0];
    LinesIndex = 5, Lines = kLineSteps[5];
    PlayerName = std::string(lib->GetPlayerName(PlayerHandle) ? lib->GetPlayerName(PlayerHandle) : "");
    if (PlayerName.size() > 19) PlayerName.resize(19);
    Credits = StartCredits = lib->GetPlayerMoney(PlayerHandle);
    MinGame2Mode = 0;
    SlotMode = SlotModeFor(lib->GetGameParam(3));

    char num[32];
    std::snprintf(num, sizeof num, "Source%02d", std::max(lib->GetGameParam(0), 0));
    const std::filesystem::path folder = std::filesystem::path(lib->GetSourcePath()) / num;
    const std::filesystem::path settings = folder / "Source";
    if (!std::filesystem::exists(settings)) {
        // Without its media the game cannot be played: say so and leave.
        win::MessageBox(this, "File is not exists!!", "Error", win::MB_OK);
        SendGameMessage(kLeaveRequest);
        return Terminate();
    }
    TIniFile iniFile(settings);
    const Reader r{iniFile, folder};

    auto picture = [&](const std::string& sec) -> cImage* {
        const std::string file = r.Str(sec, "FileName");
        if (!Reader::Present(file)) return nullptr;
        const int left = r.Int(sec, "Left"), top = r.Int(sec, "Top"), visible = r.Int(sec, "Visible");
        cImage* p = lib->LoadFromFile(r.Path(file).c_str(), false, kColorKey, kPixelFormat);
        Place(p, float(left), float(top));
        Shown(p, visible != 0);
        return p;
    };
    // Strips and paylines: the cut keys differ; a copy reads no FileName.
    auto cutPicture = [&](const std::string& sec, cImage* source, bool payline) -> cImage* {
        cImage* p = nullptr;
        if (!source) {
            const std::string file = r.Str(sec, "FileName");
            if (!Reader::Present(file)) return nullptr;
            p = lib->LoadFromFile(r.Path(file).c_str(), false, kColorKey, kPixelFormat);
        } else {
            p = lib->LoadFromTexture(source);
        }
        const int sx = r.Int(sec, payline ? "SpliteSx" : "SpliteLeft"), sy = r.Int(sec, payline ? "SpliteSy" : "SpliteTop");
        const int w = r.Int(sec, payline ? "SpliteWidth" : "Width"), h = r.Int(sec, payline ? "SpliteHight" : "Hight");
        const int left = r.Int(sec, "Left"), top = r.Int(sec, "Top"), visible = r.Int(sec, "Visible");
        Cut(p, sx, sy, w, h);
        Place(p, float(left), float(top));
        Shown(p, visible != 0);
        return p;
    };
    auto animation = [&](const std::string& sec, cAnimate* source, float dx = 0, float dy = 0) -> cAnimate* {
        const int left = r.Int(sec, "Left"), top = r.Int(sec, "Top");
        cAnimate* a = nullptr;
        if (source) {
            a = lib->LoadQuorveAnimate(source, float(left) + dx, float(top) + dy);
        } else {
            const std::string file = r.Str(sec, "FileName");
            if (!Reader::Present(file)) return nullptr;
            a = lib->LoadQuorveAnimate(r.Path(file).c_str(), float(left), float(top));
        }
        const int motion = r.Int(sec, "MotionNo"), visible = r.Int(sec, "Visible");
        Motion(a, motion);
        Play(a);
        Shown(a, visible != 0);
        return a;
    };
    auto digits = [&](const std::string& sec, cNumberImage* source) -> cNumberImage* {
        std::string file;
        if (!source) {
            file = r.Str(sec, "FileName");
            if (!Reader::Present(file)) return nullptr;
        }
        const int number = r.Int(sec, "Number"), start = r.Int(sec, "Start"), ha = r.Int(sec, "HAlignment"),
                  va = r.Int(sec, "VAlignment"), left = r.Int(sec, "Left"), top = r.Int(sec, "Top"),
                  visible = r.Int(sec, "Visible");
        cNumberImage* n = source ? lib->LoadNumberImage(source, number, start, ha, va, false, kColorKey, kPixelFormat)
                                 : lib->LoadNumber(r.Path(file).c_str(), number, start, ha, va, false, kColorKey,
                                                   kPixelFormat);
        if (n) {
            n->SetAppear(float(left), float(top));
            n->SetVisible(visible != 0);
        }
        return n;
    };
    // Own file when one is named, else a copy of the source.
    auto digitsOrCopy = [&](const std::string& sec, cNumberImage* source) {
        return Reader::Present(r.Str(sec, "FileName")) || !source ? digits(sec, nullptr) : digits(sec, source);
    };
    auto decimal = [&](const std::string& sec, cFloatNumber* source, const char* markBefore, const char* markAfter,
                       bool fileLast = false) -> cFloatNumber* {
        std::string file;
        if (!source && !fileLast) {
            file = r.Str(sec, "FileName");
            if (!Reader::Present(file)) return nullptr;
        }
        const int number = r.Int(sec, "Number"), dec = r.Int(sec, "DecNumber");
        r.Int(sec, "Start"), r.Int(sec, "HAlignment"), r.Int(sec, "VAlignment");
        const int mark1 = markBefore ? r.Int(sec, markBefore) : 0;
        const int left = r.Int(sec, "Left"), top = r.Int(sec, "Top"), visible = r.Int(sec, "Visible");
        const int mark2 = markAfter ? r.Int(sec, markAfter) : 0;
        if (fileLast) {
            file = r.Str(sec, "FileName");
            if (Reader::Present(file)) source = nullptr;
            else if (!source) return nullptr;
        }
        cFloatNumber* f = source ? lib->LoadFloatNumber(source, number, dec)
                                 : lib->LoadFloatNumber(r.Path(file).c_str(), number, dec);
        if (!f) return nullptr;
        f->SetAppear(float(left), float(top));
        f->SetVisible(visible != 0);
        if (markBefore) f->ShowMark(mark1 != 0);
        if (markAfter) f->ShowMark(mark2 != 0);
        return f;
    };
    auto button = [&](const std::string& sec, int slot) -> cButton* {
        const std::string file = r.Str(sec, "FileName");
        if (!Reader::Present(file)) return nullptr;
        const int w = r.Int(sec, "Width"), h = r.Int(sec, "Hight"), left = r.Int(sec, "Left"), top = r.Int(sec, "Top"),
                  no = r.Int(sec, "ButtonNo"), visible = r.Int(sec, "Visible");
        cButton* b = lib->LoadButton(r.Path(file).c_str(), w, h, left, top, no);
        Shown(b, visible != 0);
        if (slot == kBtnAutoRun) AutoRunX = left, AutoRunY = top;
        return b;
    };
    auto dot = [](cFloatNumber* f, int dw, int dh, bool keepWidth) {
        if (f) f->SetDotSize(keepWidth ? f->GetDotWidth() + dw : dw, f->GetDotHeight() + dh);
    };

    // 1-4: settings
    if (Reader::Present(r.Str("Game019_MinGame2", "Mode"))) MinGame2Mode = r.Int("Game019_MinGame2", "Mode", 2);
    if (const auto name = r.Str("Game019_GameNane", "Name"); Reader::Present(name)) SetCaption(name);
    if (Reader::Present(r.Str("Game019_SetMoneyPos", "PosX"))) {
        const int x = r.Int("Game019_SetMoneyPos", "PosX", -100), y = r.Int("Game019_SetMoneyPos", "PosY", -100);
        if (SlotMode < 2) {
            lib->SetMoneyButton(-351, -546);
        } else {
            lib->SetMoneyButton(x, y);
            lib->SetMoneyVisible(true);
        }
    }
    if (r.Int("Game019_BGBackColor", "R", 888) != 888)
        lib->SetBackgroundColor(uint8_t(r.Int("Game019_BGBackColor", "R")), uint8_t(r.Int("Game019_BGBackColor", "G")),
                                uint8_t(r.Int("Game019_BGBackColor", "B")));

    // 5: sounds; slot 0 BGM, 1 BonusBGM, 2.. Sound1..
    {
        const std::string sec = "Game019_Music";
        auto sound = [&](int slot, const char* key) {
            const std::string v = r.Str(sec, key);
            if (!Reader::Present(v)) return false;
            lib->SoundLoad(slot, r.Path(v).c_str());
            return true;
        };
        if (sound(0, "BGM")) {
            lib->SoundVolume(0, r.Int(sec, "BGMVolume"));
            lib->SoundPlay(0, true);
        }
        if (sound(1, "BonusBGM")) lib->SoundVolume(1, r.Int(sec, "BonusBGMVolume"));
        for (int n = 1; n <= 32; ++n) {
            sound(n + 1, Section("Sound%d", n).c_str());
            if (n == 2) WheelLoop = r.Int(sec, "WheelLoop") != 0;
        }
    }

    // 6-16: pictures
    M.linkOff = picture("Game019_LinkOff");
    M.noBetMin = picture("Game019_NoBetMin");
    M.msgNumber = digits("Gane019_MsgNumber", nullptr);
    if (M.msgNumber) M.msgNumber->SetNumberSpace(0);
    M.endScore = picture("Game019_EndScore");
    M.desk = picture("Game019_Desk");
    M.help = picture("Game019_Help");
    M.readJackpot = picture("Game019_Read_Jackpot");
    M.minGame = picture("Game019_MinGame");
    M.freeSpinTab = picture("Game019_FreeSpinTab");
    M.freeSpin01 = picture("Game019_FreeSpin01");
    M.freeBG = picture("Game019_FreeBG");

    // 17-20: strips
    M.swapNumber[0] = cutPicture("Game019_SWAPNUMBER0", nullptr, false);
    if (M.swapNumber[0])
        for (int i = 1; i <= 2; ++i) {
            const std::string sec = Section("Game019_SWAPNUMBER%d", i);
            if (!Reader::Present(r.Str(sec, "FileName"))) M.swapNumber[size_t(i)] = cutPicture(sec, M.swapNumber[0], false);
        }
    BannerTop = 480;
    if (const std::string file = r.Str("Game019_ChipMove", "FileName"); Reader::Present(file)) {
        const std::string sec = "Game019_ChipMove";
        const int sx = r.Int(sec, "SpliteLeft");
        r.Int(sec, "SpliteTop");
        const int w = r.Int(sec, "Width"), h = r.Int(sec, "Hight"), left = r.Int(sec, "Left"), top = r.Int(sec, "Top"),
                  visible = r.Int(sec, "Visible");
        M.chipMove = lib->LoadFromFile(r.Path(file).c_str(), false, kColorKey, kPixelFormat);
        Cut(M.chipMove, sx, BannerTop, w, h);
        Place(M.chipMove, float(left), float(top));
        Shown(M.chipMove, visible != 0);
    }

    // 21-40: paylines in five groups, each sharing its first picture
    for (auto [first, last] : {std::pair{1, 7}, {8, 10}, {11, 14}, {15, 18}, {19, 20}}) {
        cImage* head = cutPicture(Section("Game019_LinkLine%d", first), nullptr, true);
        if (!head) continue;
        M.payline[size_t(first - 1)] = head;
        for (int n = first + 1; n <= last; ++n)
            M.payline[size_t(n - 1)] = cutPicture(Section("Game019_LinkLine%d", n), head, true);
    }

    // 41-46
    M.jackpotCon = picture("Game019_JackpotCon");
    M.outChipPort = picture("Game019_OutChipPort");
    if (Reader::Present(r.Str("Game019_OutChipPort_CLR2", "FileName"))) {
        M.outChipPortClr2 = picture("Game019_OutChipPort_CLR2");
    } else if (M.outChipPort) {
        const std::string sec = "Game019_OutChipPort_CLR2";
        M.outChipPortClr2 = lib->LoadFromTexture(M.outChipPort);
        Place(M.outChipPortClr2, float(r.Int(sec, "Left")), float(r.Int(sec, "Top")));
        Shown(M.outChipPortClr2, r.Int(sec, "Visible") != 0);
    }
    M.jackpotBG = picture("Game019_JackpotBG");

    const int64_t now = win::WallSeconds();
    if (const std::string file = r.Str("Game019_Wheel", "FileName"); Reader::Present(file)) {
        const std::string sec = "Game019_Wheel";
        const int w = r.Int(sec, "Width"), h = r.Int(sec, "Hight"), left = r.Int(sec, "Left"), top = r.Int(sec, "Top"),
                  index = r.Int(sec, "IndexNo"), sx = r.Int(sec, "ShiftPosX"), sy = r.Int(sec, "ShiftPosY"),
                  visible = r.Int(sec, "Visible");
        cImage* c0 = lib->LoadFromFile(r.Path(file).c_str(), false, kColorKey, kPixelFormat);
        if (c0) {
            c0->SetIndex(w, h);
            c0->SetIndexNo(index);
            c0->SetPosition(float(left), float(top));
        }
        M.cells[0] = c0;
        for (int i = 1; i < int(kCells) && c0; ++i) {
            cImage* c = lib->LoadFromTexture(c0);
            if (!c) continue;
            c->SetIndex(w, h);
            c->SetIndexNo(GameRandom(int(now)) % 11);
            c->SetPosition(float((i / 3) * sx + left), float((i % 3) * sy + top));
            M.cells[size_t(i)] = c;
            if (i % 3 == 0) StopFrame[size_t(i / 3)] = (GameRandom(int(now)) + (i / 3) * w) % 23;
        }
        for (auto* c : M.cells) Shown(c, visible != 0);
    }
    if (const std::string file = r.Str("Game019_BaseMoney", "FileName"); Reader::Present(file)) {
        const std::string sec = "Game019_BaseMoney";
        const int w = r.Int(sec, "Width"), h = r.Int(sec, "Hight"), left = r.Int(sec, "Left"), top = r.Int(sec, "Top"),
                  index = r.Int(sec, "IndexNo"), visible = r.Int(sec, "Visible");
        M.baseMoney = lib->LoadFromFile(r.Path(file).c_str(), false, kColorKey, kPixelFormat);
        if (M.baseMoney) {
            M.baseMoney->SetIndex(w, h);
            M.baseMoney->SetIndexNo(index);
        }
        Place(M.baseMoney, float(left), float(top));
        Shown(M.baseMoney, visible != 0);
    }

    // 47-52: animations
    if (const std::string file = r.Str("Game019_Loop", "FileName"); Reader::Present(file)) {
        const std::string sec = "Game019_Loop";
        const int left = r.Int(sec, "Left"), top = r.Int(sec, "Top"), motion = r.Int(sec, "MotionNo"),
                  visible = r.Int(sec, "Visible"), shift = r.Int(sec, "ShiftLeft");
        M.reelSpin[0] = lib->LoadQuorveAnimate(r.Path(file).c_str(), float(left), float(top));
        for (int k = 1; k < 5 && M.reelSpin[0]; ++k)
            M.reelSpin[size_t(k)] = lib->LoadQuorveAnimate(M.reelSpin[0], float(left + k * shift), float(top));
        for (size_t k = 0; k < 5; ++k) {
            Motion(M.reelSpin[k], motion);
            Frame(M.reelSpin[k], StopFrame[k]);
            Shown(M.reelSpin[k], visible != 0);
        }
    }
    M.jackpotAni = animation("Game019_JackpotAni", nullptr);
    if (const std::string file = r.Str("Game019_wheeldeffectAni", "FileName"); Reader::Present(file)) {
        const std::string sec = "Game019_wheeldeffectAni";
        const int left = r.Int(sec, "Left"), top = r.Int(sec, "Top");
        r.Int(sec, "MotionNo");
        const int visible = r.Int(sec, "Visible"), sl = r.Int(sec, "ShiftLeft"), st = r.Int(sec, "ShiftTop");
        M.cellEffect[0] = lib->LoadQuorveAnimate(r.Path(file).c_str(), float(left), float(top));
        for (int i = 1; i < int(kCells) && M.cellEffect[0]; ++i)
            M.cellEffect[size_t(i)] =
                lib->LoadQuorveAnimate(M.cellEffect[0], float(left + (i / 3) * sl), float(top + (i % 3) * st));
        for (auto* a : M.cellEffect) Shown(a, visible != 0);
    }
    M.minGameEffect = animation("Game019_MinGameDeffectAni", nullptr);
    if (M.minGameEffect) EffectCount = r.Int("Game019_MinGameDeffectAni", "MinGamedeffectCnt", 10);
    M.jackpotLED = animation("Game019_JackpotLEDAni", nullptr);
    M.freeSpinsAni = animation("Game019_FreeSpinsAni", nullptr);

    // 53-66: number displays
    M.jackpotNumberBig = decimal("Game019_JackpotNumberbig", nullptr, "MoneyMack", nullptr);
    if (M.jackpotNumberBig) BigJackpotScale = std::max(r.Int("Game019_JackpotNumberbig", "SetShowBigJackpot", 1), 1);
    M.jackpotNumber = decimal("Game019_Jackpotnumber", nullptr, "MoneyMack", nullptr);
    dot(M.jackpotNumber, 0, -4, false);
    M.freeSpin1 = digits("Game019_number_FreeSpin1", nullptr);
    if (M.freeSpin1) M.freeSpin2 = digits("Game019_number_FreeSpin2", M.freeSpin1);
    M.freeSpinBonus1 = digits("Game019_Number_FreeSpinBonus1", nullptr);
    M.freeSpinBonus2 = digitsOrCopy("Game019_Number_FreeSpinBonus2", M.freeSpinBonus1);
    M.freeSpinSelectTime = digitsOrCopy("Game019_Number_FreeSpinSelectTime", M.freeSpinBonus1);
    if (M.freeSpinSelectTime) SelectTime = r.Int("Game019_Number_FreeSpinSelectTime", "BonusShowTime");
    M.numberLine = digits("Game019_Number_Line", nullptr);
    if (M.numberLine) M.numberLineBet = digits("Game019_Number_LineBet", M.numberLine);
    M.winScore = decimal("Game019_Number_WinScore", nullptr, nullptr, "ShowMack");
    if (M.winScore) {
        M.bet = decimal("Game019_Number_BET", M.winScore, nullptr, "ShowMack");
        M.current = decimal("Game019_Number_Current", M.winScore, nullptr, "ShowMack", true);
    }
    {
        const std::string sec = "Game019_number_FreeSpin3";
        M.freeSpin3 = decimal(sec, Reader::Present(r.Str(sec, "FileName")) ? nullptr : M.winScore, nullptr, nullptr);
    }
    dot(M.winScore, 0, 14, true);
    dot(M.bet, 0, 14, true);
    dot(M.current, 0, 10, true);
    dot(M.freeSpin3, 0, 14, true);
    M.reShowWinScore = decimal("Game019_Number_ReShowWinScore", nullptr, nullptr, "ShowMack");
    dot(M.reShowWinScore, 0, 14, true);
    M.lineBet[0] = digits("Game019_Number_Line0", nullptr);
    for (int n = 1; n <= int(kLines) && M.lineBet[0]; ++n)
        M.lineBet[size_t(n)] = digits(Section("Game019_Number_Line%d", n), M.lineBet[0]);

    // 88-106: buttons
    const std::vector<std::pair<const char*, int>> buttons = {
        {"Game019_Button_payTable", kBtnPayTable},     {"Game019_Button_BetperLine", kBtnBetPerLine},
        {"Game019_Button_SelectLine", kBtnSelectLine}, {"Game019_Button_Max", kBtnMax},
        {"Game019_Button_Spin", kBtnSpin},             {"Game019_Button_Exit", kBtnExit},
        {"Game019_Button_AutoRun", kBtnAutoRun},       {"Game019_Button_Stop", kBtnStop},
        {"Game019_Button_Back", kBtnBack},             {"Game019_Button_JackpotHelp", kBtnJackpotHelp},
        {"Game019_Button_JackpotBack", kBtnJackpotBack}, {"Game019_Button_FreeSpinContinue", kBtnFreeSpinContinue},
        {"Game019_Button_BackGame", kBtnBackGame},
    };
    for (auto [sec, slot] : buttons) M.button[size_t(slot)] = button(sec, slot);
    for (int i = 1; i <= 6; ++i)
        M.button[size_t(kBtnMinGameSelect1 + i - 1)] = button(Section("Game019_Button_MinGameSelect%d", i), 0);

    // 107: end-score texts
    {
        const std::string sec = "Game019_EndScore_Txet";
        if (r.Int(sec, "EndScoreTextColor_R", 888) != 888) {
            auto rgb = [&](const char* kr, const char* kg, const char* kb) {
                return uint32_t(r.Int(sec, kr) & 0xFF) | uint32_t(r.Int(sec, kg) & 0xFF) << 8 |
                       uint32_t(r.Int(sec, kb) & 0xFF) << 16;
            };
            EndLook.present = true;
            EndLook.color = rgb("EndScoreTextColor_R", "EndScoreTextColor_G", "EndScoreTextColor_B");
            EndLook.background = rgb("EndScoreTextBGColor_R", "EndScoreTextBGColor_G", "EndScoreTextBGColor_B");
            EndLook.size = r.Int(sec, "TextSize");
            for (int i = 0; i < 3; ++i) {
                EndLook.x[size_t(i)] = r.Int(sec, Section("EndScoreText%d_PosX", i + 1).c_str());
                EndLook.y[size_t(i)] = r.Int(sec, Section("EndScoreText%d_PosY", i + 1).c_str());
            }
            for (int i = 0; i < 3; ++i) EndLook.visible[size_t(i)] = r.Int(sec, Section("Text%d_Visible", i + 1).c_str());
            SetEndScoreText(0, PlayerName);
            SetEndScoreText(1, " ");
            SetEndScoreText(2, " ");
        }
    }

    // 108-123: the egg game
    M.minGame2BG = picture("Game019_MinGame2BG");
    M.minGame2Front = picture("Game019_MinGame2Front");
    for (int i = 0; i < 4; ++i) M.egg[size_t(i)] = picture(Section("Game019_MinGame2Egg%d", i + 1));
    M.minGame2Win = decimal("Game019_Number_MinGame2Win", nullptr, nullptr, nullptr);
    if (M.minGame2Win) {
        M.minGame2Win->ShowMark(false);
        M.minGame2Win->SetNumber(0);
    }
    M.hammer = animation("Game019_HammerAni", nullptr);
    M.dinosaur[0] = animation("Game019_DinosaurAni1", nullptr);
    if (M.dinosaur[0])
        for (int i = 2; i <= 4; ++i) {
            const std::string sec = Section("Game019_DinosaurAni%d", i);
            M.dinosaur[size_t(i - 1)] = animation(sec, Reader::Present(r.Str(sec, "FileName")) ? nullptr : M.dinosaur[0]);
        }
    auto eggRect = [&](const std::string& sec, int i) {
        EggRects[size_t(i)] = {r.Int(sec, "SelectX"), r.Int(sec, "SelectY"), r.Int(sec, "SelectX2"), r.Int(sec, "SelectY2")};
    };
    M.knockedEgg[0] = animation("Game019_Knockout_eggsAni1", nullptr);
    if (M.knockedEgg[0]) {
        eggRect("Game019_Knockout_eggsAni1", 0);
        for (int i = 2; i <= 4; ++i) {
            const std::string sec = Section("Game019_Knockout_eggsAni%d", i);
            M.knockedEgg[size_t(i - 1)] =
                animation(sec, Reader::Present(r.Str(sec, "FileName")) ? nullptr : M.knockedEgg[0]);
            if (M.knockedEgg[size_t(i - 1)]) eggRect(sec, i - 1);
        }
    }

    // Last step.
    SetLineBets(BetPerLine, Lines);
    ShowMeter(1, BetPerLine);
    ShowMeter(0, Lines);
    ShowMeter(2, Bet(Coin, BetPerLine, Lines));
    ShowMeter(3, 0);
    ShowMeter(5, 0);
    for (int b : {kBtnBetPerLine, kBtnSelectLine, kBtnMax, kBtnSpin, kBtnExit}) {
        Enable(M.button[size_t(b)], false);
        Frame(M.button[size_t(b)], 2);
    }
    lib->SetMoneyVisible(false);
    ParkAutoRun();
    SendGameMessage(kSlotJoin);
}
