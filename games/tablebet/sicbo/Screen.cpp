// The sic bo form's screen: loading the table, drawing it, the seat panels,
// the chip stacks, the recent results and the history panel.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Main.h"
#include "tablebet/Tables.h"
#include "text/Big5.h"
#include "win/Clock.h"
#include "win/Debug.h"

using namespace sicbo;

namespace {

constexpr uint32_t kKey = 0xFF00FF00;
constexpr int kFormat = 25;
// COLORREF keeps red in the lowest byte, so 0xFFFF is full red plus full green, which gives
// yellow.
constexpr COLORREF kWhite = 0xFFFFFF, kYellow = 0xFFFF, kOwnBack = 3684419;

struct SlotPlace {
    tablebet::Point panel, name;
};
// Indexed by the result of SlotOf, not by seat number. The money lines have no entry of their own:
// UpdateSeatPanel derives their places from the name point.
constexpr SlotPlace kSlots[8] = {
    {{351, 560}, {360, 570}}, {{15, 3}, {20, 8}},   {{127, 3}, {132, 8}}, {{238, 3}, {243, 8}},
    {{349, 3}, {354, 8}},     {{464, 3}, {469, 8}}, {{578, 3}, {583, 8}}, {{688, 3}, {693, 8}}};

// Sideways shift, in pixels, that ChipSpritePos adds for the player's own chips, so they stand
// beside the other seats' stacks on the same area. Areas count from 1 here. Area 7 is tested first
// because it would otherwise fall under the 13 rule: area 5 gives 7, area 7 gives 15, area 20
// gives 8 and area 50 gives 30.
int OwnDx(int area) {
    if (area == 7) return 15;
    if (area <= 13) return 7;
    if (area <= 42) return 8;
    return 30;
}

}  // namespace

namespace sicbo {

// Shortens a Big5 name without splitting a two-byte character. The limit is in bytes. A name that
// fits comes back whole, while a longer one keeps at most limit - 1 bytes. With limit 12, a long
// ASCII name keeps 11 bytes, but a name made only of two-byte characters stops at 10, since a
// sixth character would reach the limit.
std::string CutName(const char* source, int limit) {
    const size_t n = std::strlen(source);
    if (n <= static_cast<size_t>(limit)) return source;
    std::string out;
    int i = 0;
    while (i < limit && source[i] != 0) {
        const auto c = static_cast<unsigned char>(source[i]);
        // Bytes above 0x80 are taken as the first half of a pair, and both halves are copied in
        // one step. The trail byte must not be tested on its own, because in Big5 it can lie in
        // the ASCII range.
        if (c > 0x80) {
            // A lead byte with no trail ends the name here.
            if (source[i + 1] == 0 || i + 2 >= limit) break;
            out.push_back(source[i]);
            out.push_back(source[i + 1]);
            i += 2;
        } else {
            if (i + 1 >= limit) break;
            out.push_back(source[i]);
            ++i;
        }
    }
    return out;
}

// The one-byte difference in the limit decides whether one more two-byte character fits. A 14-byte
// name of seven such characters keeps six on a full refresh and five otherwise, followed by the
// dots.
std::string SeatNameText(const char* name, bool fullRefresh) {
    if (std::strlen(name) < 13) return name;
    return CutName(name, fullRefresh ? 13 : 12) + "..";
}

// Formats an amount held in the smallest unit, padded on the left so that short figures line up. A
// unit of 1 or less prints the plain number and also keeps zero away from the division below.
std::string AmountText(long long value, int moneyUnit) {
    char text[96];
    if (moneyUnit <= 1) {
        std::snprintf(text, sizeof text, "% 8lld", value);
        return text;
    }
    int digits = 0;
    // Counts the decimal digits of the largest possible remainder. For a unit of 100, u runs 99,
    // 9, 0 and gives two digits.
    for (int u = moneyUnit - 1; u > 0 && digits < 9; u /= 10) ++digits;
    const long long whole = value / moneyUnit, part = value % moneyUnit;
    // The fraction is padded with zeros to that width, so 1205 with unit 100 ends in 12.05 and not
    // 12.5. C++ gives the remainder the sign of the value, so it is negated here to keep a second
    // minus sign out of the fraction.
    std::snprintf(text, sizeof text, "% 6lld.%0*lld", whole, digits, part < 0 ? -part : part);
    return text;
}

}  // namespace sicbo

void TForm1::PlaySound(int slot) {
    // The slot is logged before the library check, so the log also fills when no library is
    // attached.
    SoundLog.push_back(slot);
    if (Lib()) Lib()->SoundPlay(slot, false);
}

// Changes the words of a text image in place. Position and visibility are read before the reload
// and written back after it, so callers need not place or show the image again. The words must
// already be Big5, while the font name arrives as UTF-8 and is converted here.
void TForm1::SetText(cImage* image, const std::string& big5, int size, COLORREF color,
                     COLORREF back, const char* fontUtf8, int style) {
    if (!image || !Lib()) return;
    const float x = image->GetX(), y = image->GetY();
    const bool shown = image->GetVisible();
    Lib()->ReloadText(image, big5.c_str(), size, color, back, text::B5(fontUtf8).c_str(), style);
    image->SetPosition(x, y);
    image->SetVisible(shown);
}

void TForm1::ReportMoney() {
    if (Lib()) Lib()->SetPlayerMoneyStatus(Own().money, -1);
}

void TForm1::MoneyButton(bool on) {
    if (Lib()) Lib()->SetMoneyVisible(on);
}

// Turns a seat number into a drawing slot as seen from OwnSeat. The slot picks both the panel
// place in kSlots and the seat's chip pictures, so OwnSeat must be set before anything is placed.
int TForm1::SlotOf(int seat) const {
    return tablebet::SicboSeatColour(OwnSeat, seat);
}

// Each level sits 4 pixels above the one below, so level 3 is drawn 12 pixels higher than the
// bottom chip. The area counts from 1, unlike the index taken by DrawChipStack.
tablebet::Point TForm1::ChipSpritePos(int seat, int area, int level) const {
    const auto p = AreaChipPos(area);
    return {p.x + (seat == OwnSeat ? OwnDx(area) : 0), p.y - 4 * level};
}

void TForm1::ShowCountdownDigits(int n) {
    const auto d = tablebet::CountdownDigits(n);
    kit::Frame(clock[0], d.tens);
    kit::Frame(clock[1], d.units);
}

// Redraws one seat's stack on one area from the amount alone, so it can be called again after any
// change. The index is the area number minus one. The amount is turned into whole money units
// first, with a floor of 1 on the divisor.
void TForm1::DrawChipStack(int seat, int amount, int index) {
    if (seat < 0 || seat >= kSeats || index < 0 || index >= kAreas) return;
    const auto stack =
        tablebet::SicboStackCells(amount / std::max(MoneyUnit, 1), RoomMode, SlotOf(seat));
    // The notice goes out on every call that finds the stack too high, and the drawing below still
    // takes place.
    if (stack.tooMany) {
        auto m = NewMessage(kTooManyChips, kTooManyChipsSize);
        m.Write().I32(16, OwnSeat);
        m.Write().I32(20, kTooManyChipsCode);
        SendMessage(m);
    }
    auto& sprites = seats[seat].chips[index];
    for (int level = 0; level < 10; ++level) {
        // A negative cell marks an unused level. Hiding those levels is what removes old chips
        // when a stack shrinks.
        kit::Shown(sprites[level], stack.cells[level] >= 0);
        if (stack.cells[level] >= 0) kit::Frame(sprites[level], stack.cells[level]);
    }
}

void TForm1::RefreshDisplays() {
    if (totalDisplay) totalDisplay->SetNumber(Own().Total());
    if (moneyDisplay) moneyDisplay->SetNumber(Own().money);
}

// Mode 0 refreshes the own seat and every seat with flags set, and ignores the seat argument. For
// one seat, bit 1 redraws the name and bit 2 the money, so 3 does both, while 4 blanks the seat.
void TForm1::UpdateSeatPanel(int seat, int mode) {
    auto place = [&](int s) {
        auto& sp = seats[s];
        const auto slot = kSlots[SlotOf(s)];
        kit::Place(sp.panel, slot.panel.x, slot.panel.y);
        kit::Place(sp.name, slot.name.x, slot.name.y);
        const bool own = s == OwnSeat;
        // The own seat's money lines go above its name and the others' go below. In slot 1, with
        // the name at (20, 8), they land at (70, 42) and (70, 62).
        kit::Place(sp.startMoney, slot.name.x + (own ? 45 : 50), slot.name.y + (own ? -63 : 34));
        kit::Place(sp.money, slot.name.x + (own ? 45 : 50), slot.name.y + (own ? -43 : 54));
    };
    auto names = [&](int s, bool full) {
        auto& sp = seats[s];
        const bool own = s == OwnSeat;
        // The visibility of startMoney stands for the whole hover group, so the hover name is made
        // to follow it.
        const bool shown = kit::Visible(sp.startMoney);
        SetText(sp.hoverName, SeatInfo[s].name[0] ? SeatInfo[s].name : " ", 10, kWhite, 0,
                "新細明體", 0);
        kit::Shown(sp.hoverName, shown);
        // Only other seats' names are shortened; the own name is shown in full and in a larger
        // size.
        std::string name = own ? SeatInfo[s].name : SeatNameText(SeatInfo[s].name, full);
        if (name.empty()) name.push_back(' ');  // not = " ": g++ 12 warns falsely (-Wrestrict)
        SetText(sp.name, name, own ? 16 : 10, own ? kWhite : 0, own ? kOwnBack : kWhite, "細明體",
                2);
    };
    auto money = [&](int s, bool keep, const char* font, int style) {
        auto& sp = seats[s];
        // Without keep, both money lines end up hidden. Mode 2 alone therefore hides them, while
        // mode 3 leaves them as they were.
        const bool shown = keep && kit::Visible(sp.startMoney);
        SetText(sp.startMoney, AmountText(SeatInfo[s].startMoney, MoneyUnit), 10, kWhite, 0, font,
                style);
        SetText(sp.money, AmountText(BetLedger[s].money, MoneyUnit), 10, kWhite, 0, font, style);
        kit::Shown(sp.startMoney, shown);
        kit::Shown(sp.money, shown);
    };
    if (mode == 0) {
        for (int s = 0; s < kSeats; ++s) {
            // A seat with no flags is skipped, except the player's own, which is drawn even before
            // it is marked as taken.
            if (SeatInfo[s].flags == 0 && s != OwnSeat) continue;
            names(s, true);
            money(s, true, "新細明體", 0);
            kit::Shown(seats[s].hoverName, kit::Visible(seats[s].startMoney));
            place(s);
        }
        return;
    }
    if (seat < 0 || seat >= kSeats) return;
    if (mode == 4) {
        auto& sp = seats[seat];
        // The texts are overwritten as well as hidden, so showing them again later cannot bring
        // back the former player's name or money.
        SetText(sp.name, " ", 10, kWhite, kOwnBack, "細明體", 2);
        for (auto* t : {sp.hoverName, sp.startMoney, sp.money})
            SetText(t, " ", 10, kWhite, 0, "新細明體", 0);
        place(seat);
        for (auto* t : {sp.name, sp.startMoney, sp.money}) kit::Shown(t, false);
        return;
    }
    if (mode & 1) {
        names(seat, false);
        place(seat);
    }
    if (mode & 2) {
        money(seat, (mode & 1) != 0, "細明體", 2);
        place(seat);
    }
}

// Puts every stack sprite back in its place, hidden. It also clears the bet amounts of all seats,
// so anything that still needs them must read them before this call. The money in the ledger is
// left alone.
void TForm1::ResetChipSprites() {
    for (int s = 0; s < kSeats; ++s)
        for (int a = 1; a <= kAreas; ++a)
            for (int level = 0; level < 10; ++level) {
                auto* c = seats[s].chips[a - 1][level];
                const auto p = ChipSpritePos(s, a, level);
                kit::Place(c, p.x, p.y);
                kit::Shown(c, false);
            }
    for (auto& l : BetLedger) l.bets.fill(0);
}

void TForm1::ShowRecentResults() {
    // Ten rows are asked for because thirty die sprites are loaded, three to a row.
    const auto rows = History.Recent(10);
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto d = UnpackResult(rows[r]);
        for (int i = 0; i < 3; ++i) {
            auto* p = recent[r * 3 + i];
            // Die values start at 1 and picture cells at 0. The second die of the third row uses
            // sprite 7 and stands at (778, 286).
            kit::Frame(p, d[i] - 1);
            kit::Place(p, 767 + 11 * i, 258 + 14 * static_cast<int>(r));
            kit::Shown(p, true);
        }
    }
}

// Moves the panel one step of 24 pixels per call, so it has to be called repeatedly. Opening goes
// from 800 in eleven steps to 536, the first stop not above 544, and closing takes eleven steps
// back to exactly 800. Nothing here makes the panel visible, so whoever sets HistoryShown to 1
// must do that.
void TForm1::SlideHistoryPanel() {
    bool moved = false;
    if (HistoryShown == 1) {
        if (HistoryPanelX > 544) {
            HistoryPanelX -= 24;
            moved = true;
        }
    } else if (HistoryPanelX < 800) {
        HistoryPanelX += 24;
        moved = true;
        if (HistoryPanelX >= 800 && kit::Visible(historyPanel)) {
            // The panel is hidden before ShowHistoryPage runs below, because that method reads its
            // visibility to decide whether the rows are hidden too.
            kit::Shown(historyPanel, false);
            for (int e : {kEvHistory, kEvRebet, kEvClear}) kit::Shown(buttons[e], true);
            // During betting, the buttons that return depend on the bets: with none placed the
            // money button and exit come back, with unconfirmed bets only confirm does, and with
            // confirmed bets none of these.
            if (GameState == kBetting && !kit::MoneyPanel::Busy(Lib())) {
                if (Own().Total() == 0) {
                    MoneyButton(true);
                    kit::Shown(buttons[kEvExit], true);
                } else if (!BetsConfirmed) {
                    kit::Shown(buttons[kEvConfirm], true);
                }
            }
        }
    }
    // A panel at rest returns here, which saves rebuilding all the row texts on each call.
    if (!moved) return;
    kit::Place(historyPanel, HistoryPanelX, HistoryPanelY);
    ShowHistoryPage();
}

// Lays out the current page relative to the panel's present position, so it must run again after
// each move of the panel or change of page.
void TForm1::ShowHistoryPage() {
    auto hideRow = [](HistoryRow& r) {
        kit::Shown(r.number, false);
        for (auto* d : r.dice) kit::Shown(d, false);
        kit::Shown(r.mark, false);
        kit::Shown(r.total, false);
    };
    if (!kit::Visible(historyPanel) && Lib()) {
        for (auto& r : historyRows) hideRow(r);
        return;
    }
    const int x0 = HistoryPanelX, y0 = HistoryPanelY;
    kit::Place(buttons[kEvUpPage], x0 + 80, 578);
    kit::Place(buttons[kEvDownPage], x0 + 158, 578);
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 32; ++j) {
            // PageRow chooses both the result and the row object that displays it. The objects are
            // reused from page to page, so an empty row must be hidden or it would keep showing an
            // earlier result.
            const auto row = History.PageRow(HistoryPage, c, j);
            auto& obj = historyRows[row.object];
            if (row.empty) {
                hideRow(obj);
                continue;
            }
            // With the panel at x 536, the second column starts at 536 + 23 + 119 = 678.
            const int y = y0 + 35 + 17 * j, x = x0 + 23 + 119 * c;
            char text[16];
            // From 100 on, the number has three digits; it gets a smaller font and starts 2 pixels
            // further left to fit the same column.
            std::snprintf(text, sizeof text, row.number < 100 ? "%02d" : "%03d", row.number);
            SetText(obj.number, text, row.number < 100 ? 8 : 7, 0, kWhite, "細明體", 0);
            kit::Place(obj.number, row.number < 100 ? x + 2 : x, row.number < 100 ? y + 1 : y + 2);
            for (int i = 0; i < 3; ++i) {
                kit::Frame(obj.dice[i], row.dice[i] - 1);
                kit::Place(obj.dice[i], x + 17 * (i + 1), y);
            }
            // The mark is cut from the same picture as the dice, but row.mark is already a cell
            // number, so nothing is subtracted.
            kit::Frame(obj.mark, row.mark);
            kit::Place(obj.mark, x + 68, y);
            std::snprintf(text, sizeof text, "%d", row.total);
            SetText(obj.total, text, 8, 1080130, kWhite, "細明體", 0);
            // A two-digit total starts 3 pixels further left than a single digit, which keeps both
            // roughly centred.
            kit::Place(obj.total, row.total > 9 ? x + 87 : x + 90, y + 2);
            kit::Shown(obj.number, true);
            for (auto* d : obj.dice) kit::Shown(d, true);
            kit::Shown(obj.mark, true);
            kit::Shown(obj.total, true);
        }
    kit::Shown(buttons[kEvUpPage], true);
    kit::Shown(buttons[kEvDownPage], true);
}

// Turns the table into the closing score view. The table's controls and the other seats are
// hidden, and the own name and two money lines are moved onto the score picture, all in nameSize.
// The desk, box and dice keep their visibility; RenderFrame leaves them out by returning early
// while the state is kClosing.
void TForm1::ScorePanel(int nameSize) {
    for (auto* o : {tooltip, chipCursor, question, recentBack, historyPanel, score})
        kit::Shown(o, false);
    for (auto* c : clock) kit::Shown(c, false);
    for (int e : {kEvYes, kEvNo, kEvHistory, kEvRebet, kEvClear}) kit::Shown(buttons[e], false);
    for (auto* r : recent) kit::Shown(r, false);
    if (Lib()) Lib()->ShowEdit(false);
    kit::Shown(totalDisplay, false);
    kit::Shown(hoverBox, false);
    kit::Shown(score, true);
    for (int s = 0; s < kSeats; ++s) {
        auto& sp = seats[s];
        if (s != OwnSeat) {
            for (auto* o : {sp.panel, sp.name, sp.hoverName, sp.startMoney, sp.money})
                kit::Shown(o, false);
            continue;
        }
        kit::Shown(sp.panel, false);
        kit::Shown(sp.hoverName, false);
        SetText(sp.name, SeatInfo[s].name[0] ? SeatInfo[s].name : " ", nameSize, kWhite, 0,
                "細明體", 2);
        kit::Place(sp.name, 324, 185);
        SetText(sp.startMoney, AmountText(SeatInfo[s].startMoney, MoneyUnit), nameSize, kWhite, 0,
                "細明體", 2);
        kit::Place(sp.startMoney, 377, 245);
        SetText(sp.money, AmountText(BetLedger[s].money, MoneyUnit), nameSize, kWhite, 0, "細明體",
                2);
        kit::Place(sp.money, 377, 305);
        for (auto* o : {sp.name, sp.startMoney, sp.money}) kit::Shown(o, true);
    }
}

// Resets the round state, loads all pictures and sounds, fills the seats and then joins the table.
// The order matters: room mode and own seat decide which pictures are loaded and where they go.
// Without a library the loading is skipped, but the state is still set up with one seat named
// "player".
void TForm1::LoadTable() {
    auto* lib = Lib();
    if (lib) {
        PlayerHandle = lib->GetPlayerHandle();
        RoomMode = lib->GetGameParam(3);
        MoneyUnit = lib->GetGameParam(4);
        PlayerMoney = lib->GetPlayerMoney(-1);
    }
    RoomMode = tablebet::ClampRoomMode(RoomMode);
    // The unit is used as a divisor later, so zero or a negative value is raised to 1.
    if (MoneyUnit < 1) MoneyUnit = 1;
    // A handle outside the seat range falls back to seat 0, which keeps every later seats[OwnSeat]
    // within bounds.
    OwnSeat = (PlayerHandle >= 0 && PlayerHandle < kSeats) ? PlayerHandle : 0;
    char line[64];
    std::snprintf(line, sizeof line, "Handle:%d,InitStart", OwnSeat);
    win::OutputDebugString(line);
    SeatInfo = {};
    for (auto& l : BetLedger) l = {};
    LastBets.fill(0);
    History = {};
    // 800 is the closed position that SlideHistoryPanel returns to.
    HistoryPanelX = 800;
    HistoryShown = 0;
    HistoryPage = 0;
    BetsConfirmed = false;

    const bool large = tablebet::SicboChipFlag(RoomMode) == 1;
    // The game's media folder beside the program, or the library's folder itself.
    std::filesystem::path folder = lib ? lib->GetSourcePath() : "";
    if (std::filesystem::is_directory(folder / "Game016")) folder /= "Game016";
    // The result is a temporary string, so its c_str() may be passed straight into a load call but
    // must not be stored.
    auto M = [folder](const char* name) { return (folder / name).string(); };
    if (lib) {
        auto pic = [&](const char* file, int x, int y, bool shown) {
            cImage* i = lib->LoadFromFile(M(file).c_str(), false, kKey, kFormat);
            kit::Place(i, x, y);
            kit::Shown(i, shown);
            return i;
        };
        auto txt = [&](int size, COLORREF color, COLORREF back, const char* font, int style) {
            return lib->LoadText(" ", size, color, back, text::B5(font).c_str(), style);
        };
        tableText = txt(16, kWhite, 0, "細明體", 2);
        desk = pic("Desk.src", 0, 0, true);
        const char* diceFiles[3] = {"Dice_1.src", "Dice_2.src", "Dice_3.src"};
        // The three dice pictures have different cell sizes, listed here as width and height.
        const int diceCells[3][2] = {{57, 60}, {58, 62}, {62, 64}};
        const int diceAt[3][2] = {{868, 410}, {928, 429}, {874, 470}};
        for (int i = 0; i < 3; ++i) {
            dice[i] = pic(diceFiles[i], diceAt[i][0], diceAt[i][1], true);
            if (dice[i]) dice[i]->SetIndex(diceCells[i][0], diceCells[i][1]);
            kit::Frame(dice[i], 0);
        }
        box = pic("DiceBoxBottom.src", kBoxOffX, kBoxY, true);
        hoverBox = pic("PlayDisp.src", 0, 0, false);
        status = pic("strTake.src", 10, 480, false);
        if (status) status->SetIndex(128, 80);
        waitPlayer = pic("WaitPlayer.src", 277, 221, false);
        noMoney = pic("NoMoney.src", 329, 259, false);
        linkOff = pic("LinkOff.src", 329, 259, false);
        betMax =
            pic(tablebet::SicboBetLimit(0, RoomMode) >= 20000 ? "BetMaxMsg1.src" : "BetMaxMsg.src",
                329, 259, false);
        win = pic("PlayWin.src", 300, 528, false);
        question = pic("ExitBack.src", 277, 221, false);
        score = pic("ExitScore.src", 0, 0, false);
        lib->SetMoneyButton(RoomMode <= 2 || RoomMode == 8 ? -470 : 470,
                            RoomMode <= 2 || RoomMode == 8 ? -550 : 550);
        lib->SetMoneyVisible(false);

        // The chip pictures follow the room's chip list.
        const char* chipButton = large ? "Chip1_Button.src" : "Chip_Button.src";
        const int chipAt[4][2] = {{690, 435}, {690, 475}, {730, 425}, {730, 465}};
        for (int b = 0; b < 4; ++b)
            chipButtons[b] =
                lib->LoadButton(M(chipButton).c_str(), 38, 38, chipAt[b][0], chipAt[b][1], 100 + b);
        // Besides following the mouse, this image is the source texture for all the stack sprites
        // made further down, so it has to be loaded before them.
        chipCursor = pic(large ? "Chip1.src" : "Chip.src", -50, -50, true);
        if (chipCursor) {
            chipCursor->SetIndex(24, 24);
            chipCursor->SetColor(255, 255, 255, 170);
        }
        tooltip = txt(16, kYellow, 0, "細明體", 2);
        ChipValue = 10;
        SelectChip(RoomMode, 0);

        boxAnim = lib->LoadQuorveAnimate(M("DiceActionSpr.ani").c_str(), 293, 580);
        kit::Motion(boxAnim, 0);
        kit::Shown(boxAnim, false);
        // The position in the array is the sound slot. The first two entries are null, so the loop
        // must start at 2; a null name would be invalid in M.
        const char* sounds[] = {nullptr,      nullptr,          "BetStart.mp3",    "Bell_1.mp3",
                                "Bell_2.mp3", "BetCoinAdd.wav", "BetMoneyMax.wav", "BetStop.mp3",
                                "UWin.mp3",   "ButtonPush.wav", "CoinPut.wav",     "Dice.mp3"};
        for (int s = 2; s <= 11; ++s) lib->SoundLoad(s, M(sounds[s]).c_str());

        recentBack = pic("TimeList.src", 763, 250, true);
        if (recentBack) recentBack->SetColor(255, 255, 255, 160);
        cImage* recentSource = nullptr;
        for (int i = 0; i < 30; ++i) {
            // Only the first sprite reads the file, and the other 29 share its texture. They are
            // laid out row by row, in the same grid that ShowRecentResults uses.
            recent[i] = i == 0 ? (recentSource = pic("TimeListDice.src", 0, 0, false))
                               : lib->LoadFromTexture(recentSource);
            if (recent[i]) recent[i]->SetIndex(10, 10);
            kit::Place(recent[i], 767 + 11 * (i % 3), 258 + 14 * (i / 3));
            kit::Shown(recent[i], false);
        }
        historyPanel = pic("OldList.src", 800, 0, false);
        cImage* rowSource = nullptr;
        for (auto& r : historyRows) {
            r.number = txt(16, kWhite, 0, "細明體", 0);
            for (auto*& d : r.dice) {
                // The first die of the first row loads the picture; every later die and each mark
                // is made from it. The mark must therefore be created after the dice loop.
                d = rowSource ? lib->LoadFromTexture(rowSource)
                              : (rowSource = pic("OldScoreListDice.src", 0, 0, false));
                if (d) d->SetIndex(14, 14);
                kit::Shown(d, false);
            }
            r.mark = lib->LoadFromTexture(rowSource);
            if (r.mark) r.mark->SetIndex(14, 14);
            r.total = txt(16, kWhite, 0, "細明體", 0);
            for (auto* o : {r.number, r.mark, r.total}) kit::Shown(o, false);
        }
        // The event number serves both as the index into buttons and as the id handed to
        // LoadButton, so the two cannot drift apart.
        struct B {
            int event;
            const char* file;
            int w, h, x, y;
            bool shown;
        } const table[] = {
            {kEvClear, "CloseBet.src", 45, 45, 752, 541, true},
            {kEvRebet, "ReBet.src", 45, 45, 705, 553, true},
            {kEvYes, "Yes.src", 81, 38, 310, 282, false},
            {kEvNo, "No.src", 81, 38, 406, 282, false},
            {kEvHistory, "AllListButton.src", 37, 20, 763, 401, true},
            {kEvUpPage, "UpPage.src", 26, 12, 800, 578, true},
            {kEvDownPage, "DownPage.src", 26, 12, 800, 578, true},
            {kEvConfirm, "BtnConfirm.src", RoomMode == 8 ? 117 : 124, RoomMode == 8 ? 30 : 40,
             RoomMode == 8 ? 674 : 470, RoomMode == 8 ? 513 : 560, false},
            {kEvExit, "exit.src", 51, 51, 5, 545, false}};
        for (const auto& b : table) {
            buttons[b.event] = lib->LoadButton(M(b.file).c_str(), b.w, b.h, b.x, b.y, b.event);
            kit::Shown(buttons[b.event], b.shown);
        }
        // In these rooms confirm and exit are moved beyond the top left corner. Other methods may
        // still show them, but they stay out of view.
        if (RoomMode < 3) {
            kit::Place(buttons[kEvConfirm], -300, -352);
            kit::Place(buttons[kEvExit], -300, -352);
        }
        cImage* clockSource = pic("clockTime.src", 20, 430, false);
        clock = {clockSource, lib->LoadFromTexture(clockSource)};
        for (auto* c : clock)
            if (c) c->SetIndex(38, 48);
        kit::Place(clock[1], 50, 430);
        cImage* make = nullptr;
        for (auto*& h : highlight) {
            h = make ? lib->LoadFromTexture(make) : (make = pic("Make.src", 0, 0, false));
            kit::Shown(h, false);
        }
        cImage* other = nullptr;
        for (int s = 0; s < kSeats; ++s) {
            auto& sp = seats[s];
            if (s == OwnSeat) {
                sp.panel = pic("MyDataBox.src", 0, 0, false);
            } else {
                sp.panel =
                    other ? lib->LoadFromTexture(other) : (other = pic("PlayerID.src", 0, 0, true));
                kit::Shown(sp.panel, true);
            }
            sp.name = txt(10, 0, kWhite, "新細明體", 0);
            sp.hoverName = txt(10, kWhite, 0, "新細明體", 0);
            sp.startMoney = txt(10, kWhite, 0, "新細明體", 0);
            sp.money = txt(10, kWhite, 0, "新細明體", 0);
            for (auto* t : {sp.hoverName, sp.startMoney, sp.money}) kit::Shown(t, false);
        }
        // Every possible chip gets its own sprite up front: ten levels for each area of each seat.
        // DrawChipStack then only changes cells and visibility and loads nothing during play.
        for (int s = 0; s < kSeats; ++s)
            for (int a = 1; a <= kAreas; ++a)
                for (int level = 0; level < 10; ++level) {
                    auto* c = lib->LoadFromTexture(chipCursor);
                    if (c) {
                        c->SetIndex(24, 24);
                        c->SetColor(255, 255, 255, 255);
                    }
                    const auto p = ChipSpritePos(s, a, level);
                    kit::Place(c, p.x, p.y);
                    // The cells advance by seven per slot, so slot 3 starts at cell 21.
                    kit::Frame(c, 7 * SlotOf(s));
                    kit::Shown(c, false);
                    seats[s].chips[a - 1][level] = c;
                }
    }
    for (int s = 0; s < kSeats; ++s) {
        const char* name = lib ? lib->GetPlayerName(s) : (s == OwnSeat ? "player" : nullptr);
        // A null name means nobody sits there: the flags stay 0, and UpdateSeatPanel passes over
        // the seat unless it is the own one.
        if (!name) continue;
        std::strncpy(SeatInfo[s].name, name, 20);
        // strncpy writes no terminator when the name has 20 bytes or more, so one is set by hand.
        SeatInfo[s].name[20] = 0;
        const int money = lib ? lib->GetPlayerMoney(s) : (s == OwnSeat ? PlayerMoney : 0);
        SeatInfo[s].startMoney = money;
        BetLedger[s].money = money;
        SeatInfo[s].flags |= kSeatTaken;
    }
    // Runs after the names, money and flags are filled in, since it draws from them and skips
    // seats without flags.
    UpdateSeatPanel(0, 0);
    if (lib) {
        const int decimals = MoneyUnit == 100 ? 2 : 0;
        totalDisplay = lib->LoadFloatNumber(M("ChipNumber.src").c_str(), 5, decimals);
        moneyDisplay = lib->LoadFloatNumber(M("MyNowMoneyNumber.src").c_str(), 8, decimals);
        winDisplay = lib->LoadFloatNumber(M("YouWinNumber.src").c_str(), 7, decimals);
        if (totalDisplay) totalDisplay->SetAppear(280, 550);
        if (moneyDisplay) moneyDisplay->SetAppear(680, 570);
        if (winDisplay) {
            winDisplay->SetAppear(524, 538);
            winDisplay->SetVisible(false);
        }
        if (RoomMode < 3)
            for (auto* d : {totalDisplay, moneyDisplay, winDisplay})
                if (d) d->ShowMark(false);
    }
    RefreshDisplays();
    ReportMoney();
    ExitLoaded = true;
    // RenderFrame draws nothing while the state is kLoad, so the state changes only after every
    // image exists.
    GameState = kWaitRound;
    // Both timers start after the loading, so slow file reads do not count as waiting time.
    Seconds.Restart(win::GetTickCount());
    WatchdogSeconds.Restart(win::GetTickCount());
    LinkWatchdog = kLinkSeconds;
    Countdown = 30;
    kit::Frame(status, 0);
    kit::Shown(status, false);
    for (auto* c : clock) kit::Shown(c, false);
    ShowCountdownDigits(30);
    // Joining comes once the seats, displays and timers are ready for the messages that follow.
    SendGameMessage(kJoin);
    std::snprintf(line, sizeof line, "Handle:%d,InitOver", OwnSeat);
    win::OutputDebugString(line);
}

// Draws from back to front, so whatever is rendered later covers what came before. Moving a line
// changes what hides what.
void TForm1::RenderFrame() {
    if (GameState == kLoad) return;
    auto& own = seats[OwnSeat];
    if (GameState == kClosing && kit::Visible(score)) {
        kit::Render(score);
        for (auto* t : {own.name, own.startMoney, own.money}) kit::Render(t);
        return;
    }
    kit::Render(desk);
    if (RoomMode >= 3) kit::Render(tableText);
    kit::Render(status);
    for (auto& s : seats) kit::Render(s.panel);
    kit::Render(win);
    kit::Render(winDisplay);
    kit::Render(question);
    for (auto* b : chipButtons) kit::Render(b);
    for (auto* h : highlight) kit::Render(h);
    kit::Render(totalDisplay);
    kit::Render(moneyDisplay);
    kit::Render(recentBack);
    for (auto* r : recent) kit::Render(r);
    auto chips = [](sicbo::SeatSprites& s) {
        // The level is the outer loop, so all bottom chips are drawn before any second chip, and
        // higher chips cover the lower ones of neighbouring stacks.
        for (int level = 0; level < 10; ++level)
            for (int a = 0; a < kAreas; ++a) kit::Render(s.chips[a][level]);
    };
    for (int s = 0; s < kSeats; ++s) {
        kit::Render(seats[s].name);
        if (s != OwnSeat) chips(seats[s]);
    }
    // The own chips come after those of all other seats, so they stay on top where stacks overlap.
    chips(own);
    kit::Render(hoverBox);
    // These texts belong on the hover box and would vanish behind it if they were drawn earlier.
    for (auto& s : seats)
        for (auto* t : {s.hoverName, s.startMoney, s.money}) kit::Render(t);
    if (GameState == kBetting) {
        kit::Render(chipCursor);
        kit::Render(tooltip);
    }
    kit::Render(historyPanel);
    for (auto& r : historyRows) {
        kit::Render(r.number);
        for (auto* d : r.dice) kit::Render(d);
        kit::Render(r.mark);
        kit::Render(r.total);
    }
    for (auto* c : clock) kit::Render(c);
    kit::Render(box);
    for (auto* d : dice) kit::Render(d);
    kit::Render(boxAnim);
    // The two notices are drawn only on odd seconds of the countdown, which makes them blink while
    // it runs.
    if (Countdown % 2 == 1) {
        kit::Render(noMoney);
        kit::Render(linkOff);
    }
    kit::Render(betMax);
    kit::Render(waitPlayer);
}
