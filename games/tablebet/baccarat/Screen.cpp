// The baccarat form's screen: the seats and their texts, loading the table,
// drawing it in its order, the chip stacks, the shoe gauge and the history.
#include <cstdio>
#include <cstring>
#include <string>

#include "BaccaratBoard.h"
#include "Main.h"
#include "tablebet/Stacks.h"
#include "text/Big5.h"

using namespace baccarat;

namespace {

constexpr uint32_t kKey = 0xFF00FF00;
constexpr int kFormat = 25;
// A COLORREF holds red in its low byte, then green, then blue, so 255 is pure red and 0xFFFF is
// red plus green, which is yellow.
constexpr COLORREF kWhite = 0xFFFFFF, kYellow = 0xFFFF, kRed = 255;
// The text lines start 93 right of and 7 below the panel corner: 586 + 93 = 679 and 525 + 7 = 532.
// ShowSeatPanel adds the same 93 and 7 for the hover panels, so a new panel picture means changing
// both.
constexpr tablebet::Point kOwnPanel{586, 525}, kOwnLines{679, 532};
// Each card stands 20 to the right of and 7 above the one before. RenderFrame draws them from the
// last to the first, so the lower left card lies on top.
constexpr tablebet::Point kGaugePlaces[5] = {{559, 42}, {579, 35}, {599, 28}, {619, 21}, {639, 14}};
constexpr tablebet::Point kShoePlace{558, 5}, kHistoryPlace{25, 0};
constexpr tablebet::Point kChipButtons[3] = {{330, 560}, {378, 560}, {426, 560}};
// The banker's money lines, above the table on the left.
constexpr tablebet::Point kBankerEntryLine{120, 4}, kBankerMoneyLine{120, 22};
constexpr int kLineGap = 22;

// Strips spaces and tabs from both ends and reads at most 32 bytes, so an unterminated name does
// not run on. For "  Ann " the first kept index is 2 and the last is 4, giving 3 characters. Null
// or blank gives an empty string, which ReadSeatPlayer takes as an empty seat.
std::string Trimmed(const char* name) {
    if (!name) return {};
    std::string s(name, strnlen(name, 32));
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

// The slot is logged even when there is no library to play it.
void TForm1::PlaySound(int slot) {
    SoundLog.push_back(slot);
    if (Lib()) Lib()->SoundPlay(slot, false);
}

void TForm1::MoneyButton(bool on) {
    if (Lib()) Lib()->SetMoneyVisible(on);
}

// Falls back to plain digits when there is no library or it returns null, so callers get a usable
// text either way.
std::string TForm1::MoneyText(int amount) {
    if (auto* lib = Lib())
        if (const char* t = lib->GetMoneyString(amount)) return t;
    return std::to_string(amount);
}

// Seat 0 has to be handled first: it loads the doll file, and the other seats share its texture. A
// doll that already exists is kept, so a second call loads nothing again. Frame 0 is the look of
// an empty seat; ShowSeatName switches to frame 1.
void TForm1::SetUpSeats() {
    auto* lib = Lib();
    for (int s = 0; s < kSeats; ++s) {
        auto& sp = seats[size_t(s)];
        if (lib && !sp.doll) {
            sp.doll = s == 0 ? lib->LoadFromFile("DollB.src", false, kKey, kFormat)
                             : lib->LoadFromTexture(seats[0].doll);
        }
        if (sp.doll) {
            const auto d = kSeatPlaces[size_t(s)].doll;
            sp.doll->SetIndex(88, 100);
            sp.doll->SetScale(0.5f, 0.5f);
            sp.doll->SetPosition(float(d.x), float(d.y));
            sp.doll->SetIndexNo(0);
        }
        Seats[size_t(s)].doll.Start(kDollIdle);
    }
}

void TForm1::ReadSeatPlayer(int seat) {
    auto* lib = Lib();
    if (!lib) return;
    const std::string name = Trimmed(lib->GetPlayerName(seat));
    // No name means nobody sits here. The seat keeps its cleared state and is not marked occupied,
    // since that happens in ShowSeatName.
    if (name.empty()) return;
    auto& s = Seats[size_t(seat)];
    std::strncpy(s.name, name.c_str(), sizeof s.name - 1);
    s.name[sizeof s.name - 1] = 0;
    // The three amounts start equal. Later, money follows the bets, roundStartMoney is renewed
    // when betting opens, and entryMoney is what ShowMoneyTexts compares against.
    s.entryMoney = s.ledger.money = s.ledger.roundStartMoney = lib->GetPlayerMoney(seat);
    ShowSeatName(seat);
}

// Does more than show a name: it also sets kSeatOccupied and the doll's seated frame, so it must
// be called just for a seat that has a player.
void TForm1::ShowSeatName(int seat) {
    auto& s = Seats[size_t(seat)];
    auto& label = seats[size_t(seat)].nameLabel;
    const auto d = kSeatPlaces[size_t(seat)].doll;
    label.Restyle({.size = 12, .color = kWhite, .background = 0});
    label.Set(Lib(), SeatNameText(seat, s.name));
    if (seat % 2 == 0) {
        label.Place(float(d.x + kDollWidth), float(d.y + 18));
    } else {
        // Odd seats have their name to the left of the doll, so the text must be set before its
        // width is read. A name 60 wide beside a doll at x 400 starts at 340. Without an image the
        // width counts as 0.
        const int w = label.Image() ? label.Image()->GetWidth() : 0;
        label.Place(float(d.x - w), float(d.y + 18));
    }
    label.Show(true);
    kit::Frame(seats[size_t(seat)].doll, 1);
    s.flags |= kSeatOccupied;
}

// Writes the seat's money wherever it appears: the hover panel, the own panel for the own seat,
// and the banker's line for seat 0 in a banker room. A seat out of range is ignored.
void TForm1::ShowMoneyTexts(int seat) {
    if (seat < 0 || seat >= kSeats) return;
    const auto& s = Seats[size_t(seat)];
    const std::string text = MoneyText(s.ledger.money);
    // Red marks a player who is below the money he came in with: with 1000 at entry, 999 is red
    // and 1000 is white.
    const kit::TextLook look{
        .size = 12, .color = s.ledger.money < s.entryMoney ? kRed : kWhite, .background = 0};
    auto set = [&](kit::TextSprite& t) {
        t.Restyle(look);
        t.Set(Lib(), text);
    };
    if (seat == OwnSeat) set(ownMoney);
    set(seats[size_t(seat)].hoverMoney);
    // Every player-banker room draws the banker's line, not only parameter 1.
    if (seat == 0 && BankerRoom()) set(bankerMoney);
}

// Fills the name, entry and money lines of one panel. The argument kSeats, one past the last seat,
// selects the own panel, which reads from OwnSeat; a real seat number selects that seat's hover
// panel, even for the own seat.
void TForm1::ShowSeatPanel(int seat) {
    const bool own = seat == kSeats;
    if (!own && (seat < 0 || seat >= kSeats)) return;
    const int who = own ? OwnSeat : seat;
    const auto& s = Seats[size_t(who)];
    tablebet::Point lines = kOwnLines;
    if (!own) {
        auto* panel = seats[size_t(seat)].hoverPanel;
        const auto d = kSeatPlaces[size_t(seat)].doll;
        const int w = panel ? panel->GetWidth() : 0;
        // The panel opens on the same side of the doll as the name. For an odd seat with its doll
        // at x 600 and a panel 200 wide, the panel goes to 400 and its text lines to 493.
        const tablebet::Point at =
            seat % 2 ? tablebet::Point{d.x - w, d.y} : tablebet::Point{d.x + kDollWidth, d.y};
        kit::Place(panel, float(at.x), float(at.y));
        lines = {at.x + 93, at.y + 7};
    }
    auto& sp = seats[size_t(who)];
    kit::TextSprite& name = own ? ownName : sp.hoverName;
    kit::TextSprite& entry = own ? ownEntry : sp.hoverEntry;
    kit::TextSprite& money = own ? ownMoney : sp.hoverMoney;
    const kit::TextLook white{.size = 12, .color = kWhite, .background = 0};
    int y = lines.y;
    name.Restyle(white);
    name.Place(float(lines.x), float(y));
    name.Set(Lib(), s.name);
    // Room mode 7 has no entry line, so the money moves up into its place. In the own panel the
    // lines are at 532, 554 and 576, or just 532 and 554 in that mode.
    if (RoomMode != 7) {
        y += kLineGap;
        entry.Restyle(white);
        entry.Place(float(lines.x), float(y));
        entry.Set(Lib(), MoneyText(s.entryMoney));
    }
    y += kLineGap;
    money.Restyle(white);
    money.Place(float(lines.x), float(y));
    money.Set(Lib(), MoneyText(s.ledger.money));
}

// The round comes from RoundNumber, not from an argument, so callers must set that first.
void TForm1::ShowTableRound(int table) {
    TableNumber = table;
    char text[48];
    std::snprintf(text, sizeof text, "%d-%d", table, RoundNumber);
    tableRound.Restyle({.size = 28, .color = kYellow, .background = kRed});
    tableRound.Set(Lib(), text);
    const int w = tableRound.Image() ? tableRound.Image()->GetWidth() : 0;
    // Centres the text in the 350 pixels right of x 450: a width of 100 gives 450 + 125 = 575. The
    // width is known only after Set.
    tableRound.Place(float(450 + (350 - w) / 2), 4);
    tableRound.Show(true);
}

void TForm1::ShowBetRange() {
    // A line already on screen is kept as it is, so later calls in the same game do not rebuild
    // it.
    if (betRange.Visible()) return;
    const std::string text = text::B5(RangeWord(RoomMode)) + " : " + MoneyText(Limits.minBet) +
                             " - " + MoneyText(Limits.maxTotal);
    betRange.Restyle({.size = 12, .color = kYellow, .background = kRed});
    betRange.Set(Lib(), text);
}

void TForm1::ShowBankerEntry() {
    bankerEntry.Restyle({.size = 12, .color = kWhite, .background = 0});
    bankerEntry.Set(Lib(),
                    text::B5(EntryMoneyWord(RoomMode)) + " : " + MoneyText(Seats[0].entryMoney));
}

namespace {
// Puts a computed stack onto a fixed set of sprites. All are hidden first, or a smaller stack
// would leave chips of the old one standing. A layout with more chips than sprites is cut off,
// while the amount text still gives the full sum.
template <class Stack>
void ApplyStack(Stack& chips, kit::TextSprite& text, const tablebet::BaccaratStack& st, bool shown,
                const std::string& amount, cVantrel* lib) {
    for (auto* c : chips) kit::Shown(c, false);
    text.Show(false);
    if (!shown) return;
    for (size_t i = 0; i < st.layout.chips.size() && i < chips.size(); ++i) {
        auto* c = chips[i];
        if (!c) continue;
        c->SetIndexNo(st.layout.chips[i].cell);
        c->SetPosition(float(st.layout.chips[i].x), float(st.layout.chips[i].y));
        c->SetVisible(true);
    }
    if (!st.showText) return;
    text.Restyle({.size = 12, .color = kWhite, .background = 0});
    text.Place(float(st.text.x), float(st.text.y));
    text.Set(lib, amount);
    text.Show(true);
}
}  // namespace

// Draws from the ledger, so bets must be changed before the call. The final layout argument
// separates the two kinds of stack: false for bets here, true for payouts in DrawPayoutStack. An
// unoccupied seat gets its sprites hidden whatever its amounts.
void TForm1::DrawChipStack(int seat) {
    const auto& s = Seats[size_t(seat)];
    auto& sp = seats[size_t(seat)];
    for (int a = 0; a < kAreas; ++a) {
        const int amount = s.ledger.bets[size_t(a)];
        ApplyStack(sp.betChips[size_t(a)], sp.betText[size_t(a)],
                   tablebet::BaccaratStackLayout(seat, a, amount, false), s.Occupied(),
                   MoneyText(amount), Lib());
    }
}

void TForm1::DrawPayoutStack(int seat) {
    const auto& s = Seats[size_t(seat)];
    auto& sp = seats[size_t(seat)];
    for (int a = 0; a < kAreas; ++a) {
        const int amount = s.payout[size_t(a)];
        ApplyStack(sp.payoutChips[size_t(a)], sp.payoutText[size_t(a)],
                   tablebet::BaccaratStackLayout(seat, a, amount, true), s.Occupied(),
                   MoneyText(amount), Lib());
    }
}

void TForm1::RedrawSeat(int seat) {
    ShowMoneyTexts(seat);
    DrawChipStack(seat);
    DrawPayoutStack(seat);
}

// The gauge gives each card an offset from its fixed place and says whether it is shown.
// ShoeTotal, ShoeLeft and CardBack must be up to date before the call.
void TForm1::ShowShoeGauge() {
    const auto gauge = ShoeGauge(ShoeTotal, ShoeLeft);
    for (size_t i = 0; i < shoeCards.size(); ++i) {
        auto* c = shoeCards[i];
        if (!c) continue;
        c->SetVisible(false);
        c->SetIndexNo(CardBack);
        c->SetPosition(float(kGaugePlaces[i].x + gauge[i].dx),
                       float(kGaugePlaces[i].y + gauge[i].dy));
        c->SetVisible(gauge[i].shown);
    }
}

// Rebuilds the whole road from the results each time, so nothing carries over from the earlier
// one. MarksInUse counts marks even where a sprite is null, and RenderFrame draws that many while
// the history is open.
void TForm1::HistoryRoad(int count, const std::array<int8_t, kHistorySize>& results) {
    for (auto* m : marks) kit::Shown(m, false);
    MarksInUse = 0;
    for (const auto& m : HistoryMarks(results, count, kHistoryMarkCells)) {
        auto* sprite = marks[size_t(MarksInUse++)];
        if (!sprite) continue;
        sprite->SetIndexNo(m.cell);
        sprite->SetPosition(float(kHistoryPlace.x + m.x), float(kHistoryPlace.y + m.y));
        sprite->SetVisible(true);
    }
}

// Creates the sprites, buttons and texts once, from FirstFrame. It needs RoomMode, OwnSeat, the
// seat players and the doll of seat 0 to be in place. Without the library the helpers return null
// instead of a picture or button.
void TForm1::LoadTable() {
    auto* lib = Lib();
    auto pic = [&](const char* file, int x, int y, bool shown) -> cImage* {
        if (!lib) return nullptr;
        cImage* i = lib->LoadFromFile(file, false, kKey, kFormat);
        kit::Place(i, float(x), float(y));
        kit::Shown(i, shown);
        return i;
    };
    auto copy = [&](cImage* of) { return lib ? lib->LoadFromTexture(of) : nullptr; };
    auto cells = [](cImage* i, int w, int h) {
        if (i) i->SetIndex(w, h);
    };
    auto button = [&](const char* file, int w, int h, tablebet::Point at, int id, bool shown) {
        cButton* b = lib ? lib->LoadButton(file, w, h, at.x, at.y, id) : nullptr;
        kit::Shown(b, shown);
        return b;
    };
    auto centred = [](cImage* i, int y) {
        if (i) i->SetPosition(float((800 - i->GetWidth()) / 2), float(y));
    };

    if (lib) {
        // The position in this list is the slot number that PlaySound passes on, so the order must
        // agree with the kSnd constants.
        const char* sounds[10] = {"Music.mp3",   "Coin.mp3",    "Win.mp3",     "Loss.mp3",
                                  "Time.mp3",    "Button.mp3",  "ManInto.mp3", "ManLeave.wav",
                                  "GetPoke.mp3", "OpenPoke.mp3"};
        for (int i = 0; i < 10; ++i) lib->SoundLoad(i, sounds[i]);
        lib->SoundPlay(kSndMusic, true);
    }
    ownDoll = copy(seats[0].doll);
    cells(ownDoll, 88, 100);
    kit::Place(ownDoll, 500, 500);
    kit::Frame(ownDoll, 1);
    ownPanel = pic("Panel.src", kOwnPanel.x, kOwnPanel.y, true);
    ShowSeatPanel(kSeats);
    for (int s = 0; s < kSeats; ++s) {
        // The panel copy comes before ShowSeatPanel, which reads its width to place it on the left
        // of odd seats.
        seats[size_t(s)].hoverPanel = copy(ownPanel);
        ShowSeatPanel(s);
    }
    bankerMark = pic("ChunMark.src", kSeatPlaces[0].doll.x + kDollWidth, kSeatPlaces[0].doll.y,
                     BankerRoom());
    table = pic("Table.src", 0, 0, true);
    const char* chipFiles[3] = {"BtnCoin1.src", "BtnCoin2.src", "BtnCoin3.src"};
    for (int i = 0; i < 3; ++i)
        chipButtons[size_t(i)] = button(chipFiles[i], 40, 39, kChipButtons[i], i, true);
    cImage* firstChip = nullptr;
    for (auto& sp : seats)
        for (int a = 0; a < kAreas; ++a) {
            for (int i = 0; i < kStackSprites; ++i)
                for (auto* list : {&sp.betChips[size_t(a)], &sp.payoutChips[size_t(a)]}) {
                    // One chip is read from the file and the rest share its texture, which saves a
                    // file load per sprite. If a load gives null, the next pass tries the file
                    // again. The cell size is set on each copy separately.
                    cImage* c = firstChip ? copy(firstChip) : pic("CoinAll.src", 0, 0, false);
                    if (!firstChip) firstChip = c;
                    cells(c, 40, 39);
                    kit::Shown(c, false);
                    (*list)[size_t(i)] = c;
                }
            for (auto* t : {&sp.betText[size_t(a)], &sp.payoutText[size_t(a)]}) {
                t->Restyle({.size = 12, .color = kWhite, .background = 0});
                t->Show(false);
                t->Set(lib, "0");
            }
        }
    countdownDigits[0] = pic("Time.src", 360, 250, true);
    cells(countdownDigits[0], 34, 37);
    countdownDigits[1] = copy(countdownDigits[0]);
    cells(countdownDigits[1], 34, 37);
    kit::Place(countdownDigits[1], 394, 250);
    // Zero shown with no tick: the countdown has shown nothing yet.
    for (auto* d : countdownDigits) kit::Frame(d, 0);
    waitPic = pic("Wait.src", 0, 285, false);
    centred(waitPic, 285);
    waitOthers = pic("WaitOtherMan.src", 0, 285, false);
    centred(waitOthers, 285);
    cImage* firstCard = nullptr;
    for (auto& h : Hands)
        for (auto*& c : h.cards) {
            // Works like the chips: the first card comes from the file and the others copy it.
            // cardInHand is copied from the same card further down.
            c = firstCard ? copy(firstCard) : pic("PokeAll.src", 0, 0, false);
            if (!firstCard) firstCard = c;
            cells(c, 102, 144);
            if (c) c->SetScale(0.7f, 0.7f);
            kit::Frame(c, kCardBack);
            kit::Shown(c, false);
        }
    shoe = pic("PokeCase.src", kShoePlace.x, kShoePlace.y, true);
    for (size_t i = 0; i < shoeCards.size(); ++i) {
        shoeCards[i] = i == 0 ? pic("Poke.src", 0, 0, false) : copy(shoeCards[0]);
        cells(shoeCards[i], 86, 63);
        kit::Place(shoeCards[i], float(kGaugePlaces[i].x), float(kGaugePlaces[i].y));
        kit::Shown(shoeCards[i], false);
    }
    // Rebet and clear share one place, so the code that shows one hides the other.
    rebetButton = button("BtnAgain.src", 85, 42, {352, 458}, kBtnRebet, false);
    clearButton = button("BtnClear.src", 85, 42, {352, 458}, kBtnClear, false);
    readyButton = button("BtnReady.src", 85, 42, {352, 504}, kBtnReady, false);
    for (int i = 0; i < 3; ++i) {
        const std::string file = "Result" + std::to_string(i + 1) + ".src";
        resultPics[size_t(i)] = pic(file.c_str(), 0, 300, false);
        centred(resultPics[size_t(i)], 300);
    }
    exitButton = button("BtnExit.src", 89, 39, {700, 4}, kBtnExit, true);
    leaveBg = pic("ExitBG.src", 0, 0, false);
    historyButton = button("BtnHistory.src", 25, 71, {0, 0}, kBtnHistory, true);
    cardInHand = copy(firstCard);
    cells(cardInHand, 102, 144);
    kit::Frame(cardInHand, kCardBack);
    kit::Shown(cardInHand, false);
    hand = pic("Hand.src", 0, 0, true);
    SetHandPose(0, false);
    // Its visible flag is on from the start, but RenderFrame draws it only while HistoryShown is
    // set.
    historyBg = pic("HistoryBG.src", kHistoryPlace.x, kHistoryPlace.y, true);
    for (size_t i = 0; i < marks.size(); ++i) {
        marks[i] = i == 0 ? pic("HistoryMark.src", 0, 0, false) : copy(marks[0]);
        cells(marks[i], 9, 9);
        kit::Shown(marks[i], false);
    }
    MarksInUse = 0;
    HistoryShown = false;
    char sense[32];
    // The highlight picture depends on the own seat's label, counted from 1 in the file name with
    // two digits: label 2 loads Sense03.src. OwnSeat must therefore be final by now.
    std::snprintf(sense, sizeof sense, "Sense%02d.src", kSeatPlaces[size_t(OwnSeat)].label + 1);
    const auto hp = kSeatPlaces[size_t(OwnSeat)].highlight;
    highlight = pic(sense, hp.x, hp.y, false);
    Blink = {};
    for (int h = 0; h < 2; ++h) {
        auto& t = Hands[size_t(h)].pointsText;
        t.Restyle({.size = 36, .color = kWhite, .background = 0});
        t.Place(h == 0 ? 290 : 473, 248);
        t.Set(lib, "0");
    }
    // The texts of the first frame: the bet range stays hidden.
    betRange.Restyle({.size = 12, .color = kYellow, .background = kRed});
    betRange.Show(false);
    betRange.Set(lib, "");
    const int rangeH = betRange.Image() ? betRange.Image()->GetHeight() : 0;
    const bool chinese = RoomMode <= 2 || RoomMode == 8;
    betRange.Place(586, float(525 - 2 - rangeH - (chinese ? 16 : 0)));
    tableRound.Restyle({.size = 28, .color = kYellow, .background = kRed});
    tableRound.Show(false);
    tableRound.Set(lib, "0");
    bankerEntry.Place(float(kBankerEntryLine.x), float(kBankerEntryLine.y));
    bankerMoney.Place(float(kBankerMoneyLine.x), float(kBankerMoneyLine.y));
    if (BankerRoom()) {
        ShowBankerEntry();
        ShowMoneyTexts(0);
    }
}

// Later calls paint over earlier ones, so the order of the lines is the depth order. A sprite's
// own visible flag still counts; the tests here add the conditions that belong to the round or the
// room.
void TForm1::RenderFrame() {
    if (FrameStage == kNotLoaded) return;
    kit::Render(table);
    for (int i = 4; i >= 0; --i) kit::Render(shoeCards[size_t(i)]);
    kit::Render(shoe);
    kit::Render(bankerMark);
    if (RoundFlags & kBetting) kit::Render(highlight);
    for (int s = kSeats - 1; s >= 0; --s) {
        kit::Render(seats[size_t(s)].doll);
        if (Seats[size_t(s)].Occupied()) seats[size_t(s)].nameLabel.Render();
    }
    // The chip stacks follow their own seat order, with the second half reversed, so that where
    // stacks overlap seat 4 is painted last.
    for (int s : {0, 1, 2, 3, 7, 6, 5, 4}) {
        auto& sp = seats[size_t(s)];
        for (int a = 0; a < kAreas; ++a) {
            for (int i = 0; i < kStackSprites; ++i) {
                kit::Render(sp.betChips[size_t(a)][size_t(i)]);
                kit::Render(sp.payoutChips[size_t(a)][size_t(i)]);
            }
            sp.betText[size_t(a)].Render();
            sp.payoutText[size_t(a)].Render();
        }
    }
    // Cards, points and the result picture belong to the deal script and are skipped outside it.
    // ResultIndex is set in OnCards before the flag.
    if (RoundFlags & kScriptRuns) {
        for (auto& h : Hands) {
            for (auto* c : h.cards) kit::Render(c);
            h.pointsText.Render();
        }
        kit::Render(resultPics[size_t(ResultIndex)]);
    }
    // The card comes before the hand, so the hand lies over the card it holds.
    kit::Render(cardInHand);
    kit::Render(hand);
    betRange.Render();
    tableRound.Render();
    if (BankerRoom()) {
        bankerEntry.Render();
        bankerMoney.Render();
    }
    // FirstFrame sets HoveredSeat to -1, meaning no seat, and the range test keeps that from being
    // used as an index.
    if (HoveredSeat >= 0 && HoveredSeat < kSeats) {
        auto& sp = seats[size_t(HoveredSeat)];
        kit::Render(sp.hoverPanel);
        sp.hoverName.Render();
        if (RoomMode != 7) sp.hoverEntry.Render();
        sp.hoverMoney.Render();
    }
    if (RoundFlags & kCountdownShown)
        for (auto* d : countdownDigits) kit::Render(d);
    if (HistoryShown) {
        kit::Render(historyBg);
        for (int i = 0; i < MarksInUse && i < int(marks.size()); ++i) kit::Render(marks[size_t(i)]);
    }
    kit::Render(waitPic);
    kit::Render(waitOthers);
    kit::Render(ownDoll);
    kit::Render(ownPanel);
    // The leave screen covers the table and the own panel, but the own texts come after it.
    // ShowLeaveScreen moves those texts to 364 across, so the same three sprites serve both the
    // panel and the leave screen.
    kit::Render(leaveBg);
    ownName.Render();
    if (RoomMode != 7) ownEntry.Render();
    ownMoney.Render();
}
