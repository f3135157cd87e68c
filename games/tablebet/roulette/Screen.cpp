// The roulette form's screen: loading the table, copying the round's sprite
// records onto the library's objects, the texts, the leave screen and the
// drawing order.
#include <cstdio>
#include <filesystem>

#include "Main.h"
#include "gamecommon/MoneyFunction.h"
#include "shell/Sprites.h"
#include "tablebet/Tables.h"
#include "text/Big5.h"
#include "win/Clock.h"

using namespace roulette;

namespace {

constexpr uint32_t kKey = 0xFF00FF00;
constexpr int kFormat = 25;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kTextSize = 12;

struct Labels {
    const char *range, *table, *round, *total;
};
// The labels are pointers to literals, so they stay valid. Callers convert them with text::B5
// before putting them in a text image.
Labels LabelsFor(int roomMode) {
    if (ChineseLabels(roomMode)) return {"押注範圍", "桌次", "回合", "總押注"};
    return {"Range", "Table", "Round", "Total Bet"};
}

// Writes the whole record, so a picture's earlier colour or cell does not survive. Pictures that
// did not load are skipped.
void Apply(cImage* image, const Sprite& s) {
    if (!image) return;
    image->SetPosition(float(s.x), float(s.y));
    image->SetIndexNo(s.cell);
    image->SetColor(255, 255, 255, s.alpha);
    image->SetVisible(s.visible);
}

}  // namespace

// Falls back to plain digits when there is no library or it returns null, so callers always have a
// string to show.
std::string TForm1::MoneyString(int amount) {
    if (Lib()) {
        if (const char* s = Lib()->GetMoneyString(amount)) return s;
    }
    return std::to_string(amount);
}

// Expects text already in Big5. Position and visibility are read before the reload and put back
// after it, so callers can rewrite a text without placing or showing it again.
void TForm1::SetText(cImage* image, const std::string& big5, COLORREF color, COLORREF back) {
    if (!image || !Lib()) return;
    const float x = image->GetX(), y = image->GetY();
    const bool shown = image->GetVisible();
    Lib()->ReloadText(image, big5.c_str(), kTextSize, color, back, text::B5("細明體").c_str(), 2);
    image->SetPosition(x, y);
    image->SetVisible(shown);
}

// Reads the room settings, loads sounds and pictures while noting their sizes in info, and only
// then starts the round. Without a library the loading is skipped and the round still starts, with
// sizes of 0.
void TForm1::LoadTable() {
    auto* lib = Lib();
    if (lib) {
        RoomLevel = lib->GetGameParam(0);
        RoomMode = lib->GetGameParam(3);
        MoneyUnit = lib->GetGameParam(4);
        StartMoney = lib->GetPlayerMoney(-1);
    }
    // Raises a unit of 0 or less to 1 before it goes into the round's load data.
    if (MoneyUnit < 1) MoneyUnit = 1;
    LoadInfo info;
    info.roomMode = RoomMode;
    info.roomLevel = RoomLevel;
    info.moneyUnit = MoneyUnit;
    info.runMode = RunMode;
    info.money = StartMoney;
    // Only firstPicture is used here, for the file name of chip button 0.
    const ChipSet chips = ChipValuesFor(RoomMode, RoomLevel);

    std::filesystem::path folder = lib ? lib->GetSourcePath() : "";
    // Returns a temporary string, so its c_str() may be used only within the calling expression.
    auto M = [folder](const std::string& name) { return (folder / name).string(); };
    if (lib) {
        for (int s = 0; s < kSoundSlots; ++s) {
            // The names must stand in the order of the Sound slots 0-9. Slots 10-46 build theirs
            // from the number, so slot 27 loads No17.wav.
            static const char* const named[] = {
                "BallStart.wav", "BallStop.wav", "Coin.wav", "Bell_1.wav",   "Bell_2.wav",
                "Button.wav",    "BetMax.wav",   "BG.wav",   "BetStart.wav", "BetStop.wav"};
            char file[32];
            if (s < 10)
                std::snprintf(file, sizeof file, "%s", named[s]);
            else if (s <= 46)
                std::snprintf(file, sizeof file, "No%02d.wav", s - kSndNumber0);
            else
                std::snprintf(file, sizeof file, "%s",
                              s == kSndRed     ? "ResultRed.wav"
                              : s == kSndBlack ? "ResultBlack.wav"
                                               : "YouWin.wav");
            lib->SoundLoad(s, M(file).c_str());
        }
        auto pic = [&](const std::string& file, int x, int y, bool shown) {
            cImage* i = lib->LoadFromFile(M(file).c_str(), false, kKey, kFormat);
            kit::Place(i, x, y);
            kit::Shown(i, shown);
            return i;
        };
        // Makes a further image from a picture already loaded, so a file is read once however many
        // sprites use it. The cell size is set on the copy only; the source needs its own
        // SetIndex.
        auto copies = [&](cImage* source, int cw, int ch) {
            cImage* i = lib->LoadFromTexture(source);
            if (i) {
                i->SetIndex(cw, ch);
                i->SetVisible(false);
            }
            return i;
        };
        auto txt = [&](const char* text, COLORREF color, COLORREF back) {
            return lib->LoadText(text, kTextSize, color, back, text::B5("細明體").c_str(), 2);
        };
        TableImage = pic("Table.src", 0, 0, true);
        for (int i = 0; i < kWheelPictures; ++i) {
            char file[24];
            std::snprintf(file, sizeof file, "Roulette%02d.src", i);
            cImage* w = pic(file, kWheelOffX, kWheelY, true);
            // A wheel that did not load keeps present = false in info and a null image, which
            // SyncSprites skips.
            if (!kit::Present(w)) continue;
            WheelImages[i] = w;
            info.wheels[i] = {true, kWheelOffX, kWheelY, w->GetWidth(), w->GetHeight(), 0};
            // Dividing by 2.0f keeps the half pixel: a width of 301 turns about 150.5.
            w->SetRotateCenter(w->GetWidth() / 2.0f, w->GetHeight() / 2.0f);
        }
        // The alpha is set once. SyncSprites touches only a wheel's position and rotation, so it
        // lasts.
        if (WheelImages[2]) WheelImages[2]->SetColor(255, 255, 255, 100);
        BallImage = pic("Ball.src", 0, 0, false);
        if (BallImage)
            info.ballWidth = BallImage->GetWidth(), info.ballHeight = BallImage->GetHeight();
        HintPanel = pic("Panel.src", 0, 0, false);
        if (HintPanel)
            info.panelWidth = HintPanel->GetWidth(), info.panelHeight = HintPanel->GetHeight();
        RangeText = txt("1", kWhite, 0);
        TableText = txt("1", kWhite, 0);
        RoundText = txt("1", kWhite, 0);
        // COLORREF keeps red in the low byte, so these are yellow for the text and red for the
        // back. TotalText passes the same pair.
        TotalBetText = txt("0", 0xFFFF, 0xFF);
        for (auto* t : {RangeText, TableText, RoundText, TotalBetText}) kit::Shown(t, false);
        WaitImage = pic("Wait.src", 0, 0, false);
        if (WaitImage) {
            WaitImage->SetColor(255, 255, 255, 128);
            // Centres the picture on the 800 x 600 screen: a width of 200 gives x = 300. The
            // wording picture below takes the same corner.
            kit::Place(WaitImage, (800 - WaitImage->GetWidth()) / 2,
                       (600 - WaitImage->GetHeight()) / 2);
        }
        WaitWordImage = pic("WaitWord.src", WaitImage ? int(WaitImage->GetX()) : 0,
                            WaitImage ? int(WaitImage->GetY()) : 0, false);
        ExitBackground = pic("ExitBG.src", 0, 0, false);
        lib->SoundPlay(kSndBackground, true);
        InfoBlockImage = pic("InfoBlock.src", 0, 0, true);
        if (InfoBlockImage) {
            InfoBlockImage->SetColor(255, 255, 255, 190);
            if (RoomMode == 0 || RoomMode == 1) InfoBlockImage->SetScale(1.1f, 1.1f);
        }
        const char* name = lib->GetPlayerName(-1);
        // A null or empty player name becomes a single space, so the text is never made from an
        // empty string.
        NameText = txt(name && *name ? name : " ", kWhite, 0);
        MoneyTextImage = txt(MoneyString(StartMoney).c_str(), kWhite, 0);
        StartMoneyText = txt(MoneyString(StartMoney).c_str(), kWhite, 0);
        // In room 7 the name takes y = 560, the line of the starting money, which RenderFrame
        // leaves out in that room.
        kit::Place(NameText, 700, RoomMode == 7 ? 560 : 540);
        kit::Place(StartMoneyText, 724, 560);
        kit::Place(MoneyTextImage, 724, 580);
        CountdownNumber = lib->LoadNumber(M("Time.src").c_str(), 2, 0, 0, 0, false, kKey, kFormat);
        int countdownBottom = 440;
        if (CountdownNumber) {
            CountdownNumber->SetFillZero(true);
            CountdownNumber->SetAppear(20, 440 - CountdownNumber->GetHeight());
            countdownBottom = 440 - CountdownNumber->GetHeight() + CountdownNumber->GetHeight();
        }
        // The bottom is 440 with or without the countdown picture, because its height is
        // subtracted and added back. The hint is therefore at y = 448.
        BetHint = pic("Hint.src", 4, countdownBottom + 8, false);
        if (BetHint) BetHint->SetIndex(97, 71);
        WinImage = pic("Win.src", 220, 528, false);
        WinNumber = lib->LoadNumber(M("WinNumber.src").c_str(), 10, 0, 0, 0, false, kKey, kFormat);
        if (WinNumber) {
            WinNumber->SetAppear(220 + (WinImage ? WinImage->GetWidth() : 0) + 20, 528);
            WinNumber->SetVisible(false);
        }
        cImage* other = pic("MoneyStatusAll.src", 0, 0, false);
        cImage* own = pic("CoinAll.src", 0, 0, false);
        // The loaded picture itself serves as sprite 0 of area 0 and the others are copies of it,
        // so each picture has to be loaded before its loop.
        for (int a = 0; a < int(kLedgerAreas); ++a)
            for (int i = 0; i < kStackSprites; ++i) {
                OtherStacks[a][i] = a == 0 && i == 0 ? other : copies(other, 24, 26);
                OwnStacks[a][i] = a == 0 && i == 0 ? own : copies(own, 24, 26);
            }
        // Sets the cell size on the two loaded pictures, which copies() did not do for them.
        if (other) other->SetIndex(24, 26);
        if (own) own->SetIndex(24, 26);
        cImage* mark = pic("Mark.src", 0, 0, false);
        // A mark's cell is the full picture, so cell 0 is the one to show.
        for (int a = 0; a < int(kLedgerAreas); ++a)
            MarkImages[a] =
                a == 0 ? mark
                       : copies(mark, mark ? mark->GetWidth() : 1, mark ? mark->GetHeight() : 1);
        cImage* history = pic("History.src", 15, 565, false);
        if (history) history->SetIndex(16, 32);
        // Places the results side by side in 16-pixel cells from x = 15, so the fifth is at 79.
        for (int i = 0; i < kHistorySize; ++i) {
            HistoryImages[i] = i == 0 ? history : copies(history, 16, 32);
            kit::Place(HistoryImages[i], 16 * i + 15, 565);
        }
        cImage* number = pic("Number.src", 0, 0, false);
        if (number) number->SetIndex(8, 16);
        for (int i = 0; i < kHintDigits; ++i)
            HintDigits[i] = i == 0 ? number : copies(number, 8, 16);
        InfoBox = pic("Info.src", kInfoX, kInfoY, false);
        if (InfoBox) InfoBox->SetIndex(kInfoWidth, kInfoHeight);
        cImage* infoDigit = pic("InfoNumber.src", 0, 0, false);
        if (infoDigit) infoDigit->SetIndex(16, 22);
        for (int i = 0; i < kInfoDigits; ++i)
            InfoDigits[i] = i == 0 ? infoDigit : copies(infoDigit, 16, 22);
        for (int i = 0; i < 4; ++i) {
            char file[24];
            // Button 0 takes the room's own picture, while buttons 1-3 use pictures 2-4. The last
            // argument is the button id, 0-3, and x runs 308, 355, 402, 449.
            std::snprintf(file, sizeof file, "BtnCoin%d.src", i == 0 ? chips.firstPicture : i + 1);
            ChipButtons[i] = lib->LoadButton(M(file).c_str(), 42, 35, 308 + 47 * i, 564, i);
        }
        // Comes to 499, 560. The confirm and rebet buttons share this place, so showing both would
        // overlap them.
        const int cx = 308 + 47 * 3 + 50, cy = 564 - 4;
        ConfirmButton = lib->LoadButton(M("BtnConfirm.src").c_str(), 124, 40, cx, cy, kBtnConfirm);
        RebetButton = lib->LoadButton(M("BtnRebet.src").c_str(), 124, 40, cx, cy, kBtnRebet);
        ExitButton = lib->LoadButton(M("BtnExit.src").c_str(), 89, 39, 700, 40, kBtnExit);
        kit::Shown(ConfirmButton, false);
        kit::Shown(RebetButton, false);
        gamecommon::ReadMoneyFunction(*lib,
                                      gamecommon::ProgramIniPath(ShellFolder() / "Game003.exe"));
    }
    // Must follow the picture loading, which fills in the sizes. SyncSprites then puts the round's
    // starting records on the images.
    Round.Load(info);
    LastHeardTick = win::GetTickCount();
    SyncSprites();
    Login();
    if (lib) lib->ShowLogo(false);
    // Set last, because RenderFrame draws nothing while this is 0.
    LoadCount = 1;
    GameState = 1;
}

void TForm1::SyncButtons() {
    kit::Shown(ConfirmButton, Round.ConfirmShown);
    kit::Shown(RebetButton, Round.RebetShown);
    kit::Shown(ExitButton, Round.ExitShown);
    // Acts only when the choice changes. A choice of -1 leaves the last button marked; otherwise
    // the value indexes ChipButtons and must be 0-3.
    if (Round.SelectedChip != shownChip_ && Round.SelectedChip >= 0) {
        if (SelectedChipButton) {
            SelectedChipButton->SetEnable(true);
            SelectedChipButton->SetMoveFlag(false);
            SelectedChipButton->SetDownFlag(false);
            SelectedChipButton->SetUpFlag(false);
            SelectedChipButton->SetIndexNo(0);
        }
        SelectedChipButton = ChipButtons[Round.SelectedChip];
        if (SelectedChipButton) {
            // The chosen chip is disabled and shows its second picture. The block above undoes
            // that for the chip chosen before.
            SelectedChipButton->SetEnable(false);
            SelectedChipButton->SetIndexNo(1);
        }
        shownChip_ = Round.SelectedChip;
    }
}

// Copies one way, from the round to the images, so a change made directly to an image here may be
// overwritten on the next frame.
void TForm1::SyncSprites() {
    SyncButtons();
    auto& wheels = Round.Wheels();
    for (int i = 0; i < kWheelPictures; ++i)
        if (auto* w = WheelImages[i]) {
            w->SetPosition(float(wheels[i].x), float(wheels[i].y));
            if (Lib()) w->SetRotation(Lib()->GetRadian(float(wheels[i].angle)));
        }
    if (BallImage) {
        const auto& b = Round.BallSprite();
        BallImage->SetPosition(float(b.x), float(b.y));
        // The ball's rotation centre is part of its record and is passed each time, unlike the
        // wheels', which is fixed at load.
        BallImage->SetRotateCenter(float(b.centreX), float(b.centreY));
        if (Lib()) BallImage->SetRotation(Lib()->GetRadian(float(b.angle)));
        BallImage->SetVisible(b.visible);
    }
    for (int a = 0; a < int(kLedgerAreas); ++a) {
        for (int i = 0; i < kStackSprites; ++i) {
            // The last record applied is kept for comparison, which spares the library calls for
            // sprites that did not change. It must be updated together with Apply, or the
            // comparison no longer tells what the image shows.
            if (Round.OwnStacks[a][i] != shownOwn_[a][i] || !Lib()) {
                Apply(OwnStacks[a][i], Round.OwnStacks[a][i]);
                shownOwn_[a][i] = Round.OwnStacks[a][i];
            }
            if (Round.OtherStacks[a][i] != shownOther_[a][i] || !Lib()) {
                Apply(OtherStacks[a][i], Round.OtherStacks[a][i]);
                shownOther_[a][i] = Round.OtherStacks[a][i];
            }
        }
        // Works on a copy, so forcing the cell to 0 leaves the round's own record alone.
        auto m = Round.Marks[a];
        m.cell = 0;
        Apply(MarkImages[a], m);
    }
    for (int i = 0; i < kHistorySize; ++i) {
        kit::Shown(HistoryImages[i], i < Round.HistoryCount);
        // The result is used as a cell number, so it is held within 0-36: a 40 would show cell 36.
        if (i < Round.HistoryCount && HistoryImages[i])
            HistoryImages[i]->SetIndexNo(std::clamp(Round.Table.history[i], 0, 36));
    }
    Apply(HintPanel, Round.HintPanel);
    for (int i = 0; i < kHintDigits; ++i) Apply(HintDigits[i], Round.HintDigits[i]);
    if (InfoBox) {
        InfoBox->SetIndexNo(Round.InfoCell);
        InfoBox->SetColor(255, 255, 255, Round.InfoAlpha);
        InfoBox->SetVisible(Round.Has(kInfoShown));
    }
    for (int i = 0; i < kInfoDigits; ++i) Apply(InfoDigits[i], Round.InfoDigits[i]);
    if (BetHint) {
        BetHint->SetIndexNo(Round.HintCell);
        BetHint->SetVisible(Round.HintShown);
    }
    kit::Shown(WaitImage, Round.WaitShown);
    kit::Shown(WaitWordImage, Round.WaitShown);
    kit::Shown(WinImage, Round.WinShown);
    if (WinNumber) {
        WinNumber->SetNumber(Round.WinNumber);
        WinNumber->SetVisible(Round.WinShown);
    }
    // Negative seconds show as 0. Whether the number is drawn at all depends on kCountdownOn in
    // RenderFrame.
    if (CountdownNumber) CountdownNumber->SetNumber(std::max(Round.CountdownSeconds, 0));
}

// Rewrites the current money only; StartMoneyText keeps the amount from loading. SetText keeps the
// place, so this also works after LeaveScreen has moved the text.
void TForm1::MoneyText() {
    SetText(MoneyTextImage, MoneyString(Round.Money), kWhite, 0);
}

void TForm1::TableTexts(bool firstTable) {
    const auto l = LabelsFor(RoomMode);
    char text[128];
    if (firstTable) {
        std::snprintf(text, sizeof text, "%s=%s~%s", text::B5(l.range).c_str(),
                      MoneyString(Round.Table.minTotal).c_str(),
                      MoneyString(Round.Table.maxTotal).c_str());
        SetText(RangeText, text, kWhite, 0);
        // Measured after the range text is rewritten, since the other lines are spaced by it. A
        // height of 12 puts the four lines at y = 6, 18, 30 and 42.
        const int h = RangeText ? RangeText->GetHeight() : 12;
        kit::Place(RangeText, 6, 6);
        kit::Shown(RangeText, true);
        std::snprintf(text, sizeof text, "%s=%d", text::B5(l.table).c_str(), Round.Table.tableNo);
        SetText(TableText, text, kWhite, 0);
        kit::Place(TableText, 6, 6 + h);
        kit::Shown(TableText, true);
        // Placed before its text is written below; SetText keeps both the position and the
        // visibility.
        kit::Place(RoundText, 6, 6 + 2 * h);
        kit::Shown(RoundText, true);
        kit::Place(TotalBetText, 6, 6 + 3 * h);
    }
    std::snprintf(text, sizeof text, "%s=%d", text::B5(l.round).c_str(), Round.Table.roundNo);
    SetText(RoundText, text, kWhite, 0);
    kit::Shown(TotalBetText, false);
}

void TForm1::TotalText() {
    const auto l = LabelsFor(RoomMode);
    char text[128];
    std::snprintf(text, sizeof text, "%s=%s", text::B5(l.total).c_str(),
                  MoneyString(Round.Ledger.lastTotal).c_str());
    SetText(TotalBetText, text, 0xFFFF, 0xFF);
    // Shown once the server has taken the bets, until the next table message.
    kit::Shown(TotalBetText, true);
}

void TForm1::LeaveScreen() {
    if (RoomMode == 1) {
        kit::Place(NameText, 586, 360);
        // Rewritten before the widths are read, because the alignment below depends on the final
        // text.
        MoneyText();
        const int ws = StartMoneyText ? StartMoneyText->GetWidth() : 0;
        const int wm = MoneyTextImage ? MoneyTextImage->GetWidth() : 0;
        const int w = std::max(ws, wm);
        // Lines up the right edges: with widths 60 and 90, the texts start at 670 and 640 and both
        // end at 730.
        kit::Place(StartMoneyText, 640 + w - ws, 412);
        kit::Shown(StartMoneyText, true);
        kit::Place(MoneyTextImage, 640 + w - wm, 467);
    } else {
        kit::Place(NameText, 364, 198);
        kit::Place(StartMoneyText, 364, 243);
        kit::Place(MoneyTextImage, 364, 285);
    }
    if (Lib()) {
        Lib()->ShowEdit(false);
        Lib()->ShowTalk(false);
        Lib()->ShowButton(false);
    }
    kit::Shown(ExitBackground, true);
}

// Brings the images up to date and then draws from back to front, so a line's position here
// decides what covers what.
void TForm1::RenderFrame() {
    if (LoadCount == 0) return;
    SyncSprites();
    // While closing, only the leave screen's background and three texts are drawn, in the places
    // LeaveScreen gave them.
    if (Round.Has(kClosing)) {
        kit::Render(ExitBackground);
        kit::Render(NameText);
        kit::Render(MoneyTextImage);
        kit::Render(StartMoneyText);
        return;
    }
    kit::Render(TableImage);
    kit::Render(BetHint);
    for (auto& stack : OtherStacks)
        for (auto* s : stack) kit::Render(s);
    for (auto& stack : OwnStacks)
        for (auto* s : stack) kit::Render(s);
    for (auto* m : MarkImages) kit::Render(m);
    for (auto* h : HistoryImages) kit::Render(h);
    kit::Render(HintPanel);
    for (auto* d : HintDigits) kit::Render(d);
    // Drawn from the last picture to the first, which leaves picture 0 on top, and the ball goes
    // over them all.
    for (int i = kWheelPictures - 1; i >= 0; --i) kit::Render(WheelImages[i]);
    kit::Render(BallImage);
    kit::Render(InfoBlockImage);
    kit::Render(RangeText);
    kit::Render(TableText);
    kit::Render(RoundText);
    kit::Render(NameText);
    kit::Render(MoneyTextImage);
    if (RoomMode != 7) kit::Render(StartMoneyText);
    kit::Render(TotalBetText);
    kit::Render(WinImage);
    kit::Render(WinNumber);
    if (Round.Has(kInfoShown)) {
        kit::Render(InfoBox);
        for (auto* d : InfoDigits) kit::Render(d);
    }
    if (Round.Has(kCountdownOn)) kit::Render(CountdownNumber);
    // The wait pictures come last so that they lie over the table, the information box and the
    // countdown.
    kit::Render(WaitImage);
    kit::Render(WaitWordImage);
}
