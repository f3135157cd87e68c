// Loading the table's media on the first frame, in the order the table
// draws them, every sprite made once.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Main.h"
#include "shell/Sprites.h"
#include "text/Big5.h"

using namespace blackjack;

namespace {

constexpr uint32_t kColorKey = 0xFF00FF00;
constexpr int kFormat = 25;
constexpr COLORREF kNameColour = 0xFF00FF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLabelColour = 0x7B00FF;
constexpr COLORREF kPayoutColour = 0xFFFF00;
constexpr COLORREF kBetColour = 0x00FFFF;
// Size of one card on the PackCard.src sheet, used for the seats' cards and the flying ones. It
// must match the sheet's grid, or each sprite shows parts of its neighbours.
constexpr Point kCardCell{66, 97};
// Left end of the action button row. The menu picture is 317 wide, so it reaches x 567, exactly
// where the Split button (490 + 77) ends.
constexpr Point kMenuAt{250, 515};

// The id has two jobs: it is the index into buttons_ and the number given to the library with the
// button. It must therefore stay inside that array.
struct ButtonRow {
    int id;
    const char* file;
    int w, h, x, y;
};

// Buttons for different moments share a place: ReBet, Sixteen and Double all lie at (250, 515).
// Only one button of such a group may be shown at a time.
constexpr ButtonRow k018Buttons[] = {
    {button::kReBet, "ReBet.src", 77, 39, 250, 515},
    {button::kDeal, "DealCard.src", 77, 39, 330, 515},
    {button::kClear, "ClearBet.src", 77, 39, 410, 515},
    {button::kSixteen, "ReBet.src", 77, 39, 250, 515},
    {button::kInsure, "InsuranceButton.src", 77, 39, 330, 515},
    {button::kPass, "PassButton.src", 77, 39, 410, 515},
    {button::kDouble, "Double.src", 77, 39, 250, 515},
    {button::kStand, "Stand.src", 77, 39, 330, 515},
    {button::kHit, "Hit.src", 77, 39, 410, 515},
    {button::kSplit, "Splite.src", 77, 39, 490, 515},
    {button::kExit, "ExitButton.src", 89, 39, 710, 95},
    {button::kChip1, "Chip1Button.src", 42, 35, 345, 562},
    {button::kChip2, "Chip2Button.src", 42, 35, 387, 562},
    {button::kChip3, "Chip3Button.src", 42, 35, 429, 562},
    {button::kYes, "YesButton.src", 77, 39, 300, 212},
    {button::kNo, "NoButton.src", 77, 39, 440, 212},
};

// Here Insure and Pass reuse the pictures and places of Yes and No but keep their own ids, so the
// table can still tell an insurance answer from an exit answer.
constexpr ButtonRow k010Buttons[] = {
    {button::kDeal, "DealCard.src", 78, 70, 460, 450},
    {button::kClear, "ClearBet.src", 78, 70, 540, 450},
    {button::kReBet, "ReBet.src", 78, 70, 620, 450},
    {button::kHit, "Hit.src", 78, 70, 460, 450},
    {button::kStand, "Stand.src", 78, 70, 540, 450},
    {button::kDouble, "Double.src", 78, 70, 620, 450},
    {button::kSplit, "Splite.src", 78, 70, 700, 450},
    {button::kExit, "ExitButton.src", 87, 71, 720, 530},
    {button::kChip1, "Chip1Button.src", 40, 39, 360, 560},
    {button::kChip2, "Chip2Button.src", 40, 39, 402, 560},
    {button::kChip3, "Chip3Button.src", 40, 39, 444, 560},
    {button::kYes, "YesButton.src", 75, 53, 300, 210},
    {button::kInsure, "YesButton.src", 75, 53, 300, 210},
    {button::kNo, "NoButton.src", 60, 49, 440, 210},
    {button::kPass, "NoButton.src", 60, 49, 440, 210},
    {button::kSixteen, "ConFirm.src", 78, 70, 460, 450},
};

// The English room's buttons of the banker table in place of the rows above.
constexpr ButtonRow k010EnglishButtons[] = {
    {button::kExit, "ExitButton.src", 53, 53, 750, 530},
    {button::kChip1, "BtnCoin1.src", 40, 39, 360, 560},
    {button::kChip2, "BtnCoin2.src", 40, 39, 402, 560},
    {button::kChip3, "BtnCoin3.src", 40, 39, 444, 560},
    {button::kNo, "NoButton.src", 75, 35, 440, 210},
    {button::kPass, "NoButton.src", 75, 35, 440, 210},
    {button::kSixteen, "ConFirm.src", 78, 70, 4460, 4450},
};

struct PictureRow {
    blackjack::Picture picture;
    const char* file;
    Point at;
    Point english;  // the banker table's English room
};
// Each row is stored by its Picture value, so the order here only sets the order of loading.
// ActingMark and CursorChip have no row because LoadTable makes them by other means.
constexpr PictureRow kPictures[] = {
    {blackjack::Picture::PlaceBets, "PlaseBet.src", {0, 430}, {0, 430}},
    {blackjack::Picture::Insurance, "insureY-N.src", {309, 150}, {250, 150}},
    {blackjack::Picture::WaitPlayers, "WaitPlayer.src", {309, 150}, {250, 150}},
    {blackjack::Picture::ExitQuestion, "Exit-yn.src", {309, 150}, {250, 150}},
    {blackjack::Picture::Closing, "DrCloseCame.src", {309, 150}, {309, 150}},
    {blackjack::Picture::WaitNext, "WaitNext.src", {309, 150}, {300, 150}},
    {blackjack::Picture::PlayerData, "PlayerData.src", {359, 190}, {359, 190}},
    {blackjack::Picture::Score, "Score.src", {0, 0}, {0, 0}},
};

}  // namespace

// The Big5 name is converted once and kept in a static string. The returned pointer stays valid
// for later calls, which a pointer into a temporary string would not.
const char* TForm1::TextFont() {
    static const std::string font = text::Utf8ToBig5("細明體");
    return font.c_str();
}

// Gives null when there is no library or the file does not load, so callers check the result
// before using it. The position is set before the visibility, so a sprite shown at once appears in
// its right place.
cImage* TForm1::Picture(const char* file, int x, int y, bool shown) {
    cVantrel* lib = Lib();
    if (!lib) return nullptr;
    const std::string path = (std::filesystem::path(lib->GetSourcePath()) / file).string();
    cImage* image = lib->LoadFromFile(path.c_str(), false, kColorKey, kFormat);
    if (image) {
        image->SetPosition(float(x), float(y));
        image->SetVisible(shown);
    }
    return image;
}

// Makes another sprite from a sheet that is already loaded, without reading the file again. It
// starts hidden on the first cell. A null sheet gives null, so one failed load turns into missing
// sprites and not into a crash here.
cImage* TForm1::Copy(cImage* sheet, Point cell) {
    cVantrel* lib = Lib();
    if (!lib || !sheet) return nullptr;
    cImage* c = lib->LoadFromTexture(sheet);
    if (c) c->SetIndex(cell.x, cell.y), c->SetIndexNo(0), c->SetVisible(false);
    return c;
}

// An empty text is loaded as a single blank, so that a sprite exists for later code to fill.
// Passing shown as false keeps it hidden until then.
cImage* TForm1::Text(const std::string& text, int size, COLORREF colour, bool shown) {
    cVantrel* lib = Lib();
    cImage* t =
        lib ? lib->LoadText(text.empty() ? " " : text.c_str(), size, colour, 0, TextFont(), 2)
            : nullptr;
    if (t) t->SetVisible(shown);
    return t;
}

// Reads Table.roomMode, so LoadTable must copy the mode into Table before it calls this.
void TForm1::LoadButtons() {
    cVantrel* lib = Lib();
    if (!lib) return;
    const BlackjackVariant& v = Table.variant;
    // Only the banker table has an English room; in the other program a mode of 7 or more leaves
    // the buttons unchanged.
    const bool english = !v.actionNamesActingBox && Table.roomMode >= 7;
    auto load = [&](const ButtonRow& b) {
        const std::string path = (std::filesystem::path(lib->GetSourcePath()) / b.file).string();
        buttons_[size_t(b.id)] = lib->LoadButton(path.c_str(), b.w, b.h, b.x, b.y, b.id);
    };
    for (const ButtonRow& b : v.actionNamesActingBox ? std::span<const ButtonRow>(k018Buttons)
                                                     : std::span<const ButtonRow>(k010Buttons)) {
        bool replaced = false;
        // Rows with an English counterpart are skipped so that each id is loaded once. Exit is
        // then made only at (750, 530); loading both rows would leave a second button at (720,
        // 530) whose pointer had been overwritten. Hit has no English row and is taken from the
        // common list.
        if (english)
            for (const ButtonRow& e : k010EnglishButtons) replaced |= e.id == b.id;
        if (!replaced) load(b);
    }
    if (english)
        for (const ButtonRow& e : k010EnglishButtons) load(e);
}

// Loads the round history's sheets, all hidden except the list's background. HistoryHover later
// picks between the two moreBack_ pictures: the first for a round with one row, the second for a
// round with two.
void TForm1::LoadHistory() {
    cVantrel* lib = Lib();
    rowNumbers_ = Picture("List_Number_R.src", 0, 0, false);
    totalsDealer_ = Picture("List_Number_D.src", 0, 0, false);
    totalsBoxes_ = Picture("List_Number_P.src", 0, 0, false);
    smallCards_ = Picture("PackCard.src", 0, 0, false);
    amounts_ = Picture("More_Number.src", 0, 0, false);
    listBack_ = Picture("List_Back.src", 0, 0, true);
    moreBack_[0] = Picture("More_Back1.src", 138, 55, false);
    moreBack_[1] = Picture("More_Back2.src", 138, 55, false);
    (void)lib;
}

// Runs once, from the first LogicFrame. It reads the room from the library, makes the sprites in
// drawing order, then gives the room to Table. Texts that need the limits or the money unit are
// written last. Moving a load changes what lies on top of what.
void TForm1::LoadTable() {
    const BlackjackVariant& v = Table.variant;
    // One flag of the variant stands for the whole layout: true for the program with three boxes,
    // round history and shoe, false for the banker table.
    const bool three = v.actionNamesActingBox;
    cVantrel* lib = Lib();
    Machine::Room room;
    if (lib) {
        room.ownSeat = lib->GetPlayerHandle();
        room.roomLevel = lib->GetGameParam(0);
        room.param1 = lib->GetGameParam(1);
        room.roomMode = lib->GetGameParam(3);
        room.moneyUnit = lib->GetGameParam(4);
        for (int s = 0; s < kSeats; ++s) {
            const char* name = lib->GetPlayerName(s);
            // A null name becomes an empty one, because a std::string must not be assigned from a
            // null pointer.
            room.names[size_t(s)] = name ? name : "";
            room.money[size_t(s)] = lib->GetPlayerMoney(s);
        }
    }
    // The room decides the texts and pictures of the banker table.
    Table.roomMode = room.roomMode;
    const bool english = !three && room.roomMode >= 7;

    desk_ = Picture("Desk.src", 0, 0, true);
    const Point digitCell = three ? Point{30, 39} : Point{34, 37};
    countdown_[0] = Picture("times.src", 135, 430, false);
    if (countdown_[0]) countdown_[0]->SetIndex(digitCell.x, digitCell.y);
    // The first digit lies at x 135 and its copy at x 100, so index 0 is the right-hand digit.
    countdown_[1] = Copy(countdown_[0], digitCell);
    kit::Place(countdown_[1], 100, 430);
    for (const auto& row : kPictures) {
        const Point at = english ? row.english : row.at;
        pictures_[size_t(row.picture)] = Picture(row.file, at.x, at.y, false);
    }
    highlight_ = Picture("BetClr.src", 0, 0, false);
    if (highlight_) {
        if (three) highlight_->SetIndex(119, 82);
        highlight_->SetColor(255, 255, 255, 0);
    }
    // The acting mark is an animation here and a plain picture in the other program, held in
    // different members. Code that moves or hides it has to deal with both.
    if (three && lib) {
        const std::string path =
            (std::filesystem::path(lib->GetSourcePath()) / "SelectCard.ani").string();
        actingMark_ = lib->LoadQuorveAnimate(path.c_str(), -100, -100);
        kit::Play(actingMark_);
        kit::Shown(actingMark_, false);
    } else {
        pictures_[size_t(blackjack::Picture::ActingMark)] = Picture("SelectCard.src", 0, 0, false);
    }

    // These two sheets stay hidden and serve only as the source of copies: cards for the hands and
    // the flying cards, chips for the cursor, bets, insurance and payouts.
    cImage* cardSheet = Picture("PackCard.src", 0, 0, false);
    cImage* chipSheet = Picture("ChipAll.src", 0, 0, false);
    cImage* cursorChip = Copy(chipSheet, v.chipCell);
    if (cursorChip) cursorChip->SetColor(255, 255, 255, 128);
    pictures_[size_t(blackjack::Picture::CursorChip)] = cursorChip;

    if (three) {
        ruleDigits_[0] = Picture("RuleNumber.src", 0, 0, false);
        // Copy sets the cell size on the sprites it returns. The first digit is the loaded sheet
        // itself, so its cell size must be set by hand; the piles and the own digits below follow
        // the same pattern.
        if (ruleDigits_[0]) ruleDigits_[0]->SetIndex(8, 9);
        for (size_t i = 1; i < ruleDigits_.size(); ++i)
            ruleDigits_[i] = Copy(ruleDigits_[0], {8, 9});
        LoadHistory();
        piles_[0] = Picture("CardBack.src", 0, 0, false);
        if (piles_[0]) piles_[0]->SetIndex(86, 63);
        for (size_t i = 1; i < piles_.size(); ++i) piles_[i] = Copy(piles_[0], {86, 63});
        // Loaded after the piles, so in drawing order the box covers their ends.
        cardBox_ = Picture("CardBox.src", 639, -8, true);
        if (lib) {
            const std::string path =
                (std::filesystem::path(lib->GetSourcePath()) / "List_Indicate.ani").string();
            rowMarker_ = lib->LoadQuorveAnimate(path.c_str(), 135, 55);
            kit::Play(rowMarker_);
            kit::Shown(rowMarker_, false);
        }
    }

    const int amountFont = v.amountFont;
    // Seat 0 is the dealer and goes through the same loop as the players, so it owns a full set of
    // sprites even though few of them get a place.
    for (int s = 0; s < kSeats; ++s) {
        SeatSprites& sp = seatSprites_[size_t(s)];
        const std::string& name = room.names[size_t(s)];
        // The banker table's dealer starts with a blank name, which is replaced by the table's
        // title at the end of this method.
        sp.name = Text(s == 0 && !three ? "" : name, v.nameFont, kNameColour, true);
        sp.moneyAtJoin = Text("", three ? 10 : v.nameFont, kWhite, false);
        sp.moneyNow = Text("", three ? 10 : v.nameFont, kWhite, false);
        sp.insuranceText = Text("", amountFont, kBetColour, false);
        for (auto& c : sp.insurance) c = Copy(chipSheet, v.chipCell);
        // Two hands for every seat, the second for a split. Everything is made now, so a split
        // later needs no loading.
        for (int h = 0; h < 2; ++h) {
            sp.labels[size_t(h)] = Text("", v.labelFont, kLabelColour, false);
            for (auto& c : sp.payouts[size_t(h)]) c = Copy(chipSheet, v.chipCell);
            sp.payoutTexts[size_t(h)] = Text("", amountFont, kPayoutColour, false);
            for (auto& c : sp.bets[size_t(h)]) c = Copy(chipSheet, v.chipCell);
            sp.betTexts[size_t(h)] = Text("", amountFont, kBetColour, false);
            for (auto& c : sp.cards[size_t(h)]) c = Copy(cardSheet, kCardCell);
        }
    }
    // The own seat may be no valid box, for example for a watcher. Seat 0 is used then, which also
    // keeps the index inside the array.
    ownName_ = Text(room.names[size_t(ValidBox(room.ownSeat) ? room.ownSeat : 0)], three ? 10 : 14,
                    kWhite, true);
    if (three) {
        ownDigits_[0] = Picture("MyDataNumber.src", 0, 0, false);
        if (ownDigits_[0]) ownDigits_[0]->SetIndex(12, 14);
        for (size_t i = 1; i < ownDigits_.size(); ++i)
            ownDigits_[i] = Copy(ownDigits_[0], {12, 14});
    } else {
        ownMoney_ = Text("", 14, kWhite, true);
    }
    for (auto& f : flying_) f = Copy(cardSheet, kCardCell);

    LoadButtons();
    if (three) {
        actionMenu_ = Picture("ActionMenu1.src", kMenuAt.x, kMenuAt.y, false);
        if (actionMenu_) actionMenu_->SetIndex(317, 39), actionMenu_->SetColor(64, 64, 64, 200);
        // The clock is cut from the action menu's own texture, a piece of 103 by 31 starting at y
        // 151. Without the menu picture there is no clock.
        cImage* clock = lib && actionMenu_ ? lib->LoadFromTexture(actionMenu_) : nullptr;
        if (clock) clock->SetSplite(0, 151, 103, 31), clock->SetPosition(300, 396);
        kit::Shown(clock, false);
        // The banker table's two effects are loaded only in room mode 0. In its other modes the
        // pointers are not set here.
        clock_ = clock;
    } else if (room.roomMode == 0 && lib) {
        const char* files[] = {"BJEffMax.ani", "BJEffMin.ani"};
        const Point at[] = {{0, 0}, {41, 15}};
        for (int i = 0; i < 2; ++i) {
            const std::string path =
                (std::filesystem::path(lib->GetSourcePath()) / files[i]).string();
            effects_[size_t(i)] = lib->LoadQuorveAnimate(path.c_str(), at[i].x, at[i].y);
            kit::Shown(effects_[size_t(i)], false);
        }
    }
    for (int i = 0; i < 3; ++i) endTexts_[size_t(i)] = Text("", 12, kWhite, false);

    if (lib) {
        // The place in this list is the slot number, so reordering it changes which sound each
        // PlaySound call gives. Only the tenth entry depends on the program.
        const char* sounds[] = {"SD-01.wav", "SD-02.wav",
                                "SD-03.wav", "SD-05.wav",
                                "SD-06.wav", "SD-07.wav",
                                "SD-08.wav", "SD-09.wav",
                                "SD-10.wav", three ? "DEMO01.wav" : "DEMO01.mp3"};
        for (int i = 0; i < 10; ++i) {
            const std::string path =
                (std::filesystem::path(lib->GetSourcePath()) / sounds[i]).string();
            lib->SoundLoad(i, path.c_str());
        }
        // The chat line and the money button.
        if (three || room.roomMode <= 2)
            lib->InitialEdit(nullptr, nullptr, 40, 575, 290, 16, 50, 12, TextFont());
        if (three) {
            // This program sets up the chat line in every room but starts with it hidden.
            lib->ShowEdit(false);
            // A negative x puts the money button off the form. Modes 4 and up except 8 show it:
            // mode 5 gives x 750, modes 3 and 8 give -750.
            const bool onScreen = room.roomMode > 3 && room.roomMode != 8;
            lib->SetMoneyButton(onScreen ? 750 : -750, 490);
        } else {
            // Shown in exactly the modes, up to 2, for which the chat line was set up above.
            lib->ShowEdit(room.roomMode < 3);
            lib->SetMoneyButton(room.roomMode > 2 ? 700 : -700, 550);
        }
        lib->SetMoneyVisible(true);
        lib->ShowLogo(false);
    }
    // Must come before the rule digits and the bet range, which read the limits and money unit
    // from Table.
    Table.Load(room, Now());
    if (three) DrawRuleDigits(false);
    // The dealer's place names the banker table, its round and its bets.
    if (!three) {
        SeatSprites& d = seatSprites_[0];
        const bool english = room.roomMode >= 7;
        const int unit = Table.moneyUnit;
        char range[64];
        // The English room shows the range in money units: limits of 500 and 10000 with a unit of
        // 100 read "BetRange:5-100". The other rooms print the plain amounts. The division drops
        // any remainder.
        std::snprintf(range, sizeof range, english ? "BetRange:%d-%d" : "押注範圍:%d-%d",
                      english ? Table.limits.minBet / unit : Table.limits.minBet,
                      english ? Table.limits.maxBet / unit : Table.limits.maxBet);
        SetTextKeepPlace(d.name, english ? "Table No: " : "[ Banker ]", english ? 16 : 14, kWhite);
        SetTextKeepPlace(d.moneyNow, range, 14, kWhite);
        ShowDealerHeader();
        // The seat loop made the two money texts hidden; on the dealer's place they carry the
        // header and stay in view.
        for (cImage* t : {d.name, d.moneyAtJoin, d.moneyNow}) kit::Shown(t, true);
    }
}

// Draws table number, round number and bet limits with one row of sprites, split 10, 10, 7 and 4,
// with the last for the mark. While limits is false the two limits are drawn at y -30, above the
// visible form. GameMessage calls again with true once the settings have arrived.
void TForm1::DrawRuleDigits(bool limits) {
    cVantrel* lib = Lib();
    uint8_t scratch[16] = {};
    if (lib) lib->InitialPacket(scratch, sizeof scratch);
    // The table number is a little-endian value in bytes 8 to 11: 0x39, 0x30, 0, 0 is 12345.
    // Widening to unsigned first keeps the shift by 24 out of the sign bit. Without the library
    // the buffer stays zero and so does the number.
    const int32_t table = int32_t(uint32_t(scratch[8]) | uint32_t(scratch[9]) << 8 |
                                  uint32_t(scratch[10]) << 16 | uint32_t(scratch[11]) << 24);
    const std::span<cImage* const> d(ruleDigits_);
    const int unit = Table.moneyUnit, y = limits ? 30 : -30;
    DrawDigits(d.subspan(0, 10), {50, 10}, 8, table, 10, 1, 0, false);
    DrawDigits(d.subspan(10, 10), {50, 20}, 8, Table.roundNo, 10, 1, 0, false);
    // Both limits are divided by the money unit, which must therefore not be zero.
    DrawDigits(d.subspan(20, 7), {76, y}, 8, Table.limits.maxBet / unit, 7, 1, 0, true);
    DrawDigits(d.subspan(27, 4), {30, y}, 8, Table.limits.minBet / unit, 4, 1, 0, false);
    // Stands between the lowest bet, which starts at x 30, and the highest at x 76.
    if (cImage* mark = ruleDigits_[31])
        mark->SetIndexNo(11), mark->SetPosition(65, 30), mark->SetVisible(true);
}
