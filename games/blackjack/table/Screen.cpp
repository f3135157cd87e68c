// Loading the table's media and drawing the machine's state.
#include <cmath>
#include <filesystem>
#include <string>

#include "Main.h"
#include "shell/Sprites.h"
#include "text/Big5.h"

using namespace blackjack;

namespace {

// Builds the sprites, buttons and sounds of the table and shows the machine's hands and bets on
// them. LoadTable runs first: it reads the room from the library, creates the sprites hidden apart
// from the desk and the names, and then hands the room to the machine. LayoutSeats gives the seat
// sprites their places and hides hands and bets, after which ShowHand and ShowSeat fill in
// pictures and texts. RenderFrame paints the result. The sprite arrays are the shared state, and
// an entry stays null when its media could not be loaded.
constexpr uint32_t kColorKey = 0xFF00FF00;
constexpr int kFormat = 25;
// COLORREF keeps red in the low byte: 0x7B00FF is a pinkish red, 0xFF00FF magenta and 0x00FFFF
// yellow.
constexpr COLORREF kLabelColour = 0x7B00FF;
constexpr COLORREF kNameColour = 0xFF00FF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBetColour = 0x00FFFF;

// One button to load. The id is both the slot in buttons_ and the number given to the library, so
// it has to match the machine's button ids.
struct ButtonRow {
    int id;
    const char* file;
    int w, h, x, y;
};

// Several rows share a place, such as ReBet, Sixteen and Double at 250, 515. The machine's flags
// must show only one button of such a group at a time.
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

// Places are shared here too: Deal, Hit and Sixteen lie at 460, 450. Yes and Insure use the same
// picture and place, as do No and Pass.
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

struct PictureRow {
    blackjack::Picture picture;
    const char* file;
    int x, y;
};
// The order of rows is free, since each is stored by its enum value. Enum values without a row
// keep a null slot in pictures_.
constexpr PictureRow kPictures[] = {
    {blackjack::Picture::PlaceBets, "PlaseBet.src", 0, 430},
    {blackjack::Picture::Insurance, "insureY-N.src", 309, 150},
    {blackjack::Picture::WaitPlayers, "WaitPlayer.src", 309, 150},
    {blackjack::Picture::ExitQuestion, "Exit-yn.src", 309, 150},
    {blackjack::Picture::Closing, "DrCloseCame.src", 309, 150},
    {blackjack::Picture::WaitNext, "WaitNext.src", 309, 150},
    {blackjack::Picture::PlayerData, "PlayerData.src", 359, 190},
    {blackjack::Picture::Score, "Score.src", 0, 0},
};

// The font name is converted to Big5 once and kept in a static string, so the returned pointer
// stays valid for the rest of the program.
const char* Font() {
    static const std::string font = text::Utf8ToBig5("細明體");
    return font.c_str();
}

// A sprite without a place in the layout is left where it is, and a null sprite is passed over.
void Place(cSpriteBase* s, const std::optional<Point>& at) {
    if (s && at) s->SetPosition(float(at->x), float(at->y));
}

}  // namespace

// Loads a picture from the library's source folder and sets its place and visibility. Returns null
// without a library or when loading fails, so callers must be ready for a null sprite.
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

// Loads everything once and then starts the machine. Without a library the sprites stay null and
// the machine is loaded with a default room.
void TForm1::LoadTable() {
    const BlackjackVariant& v = Table.variant;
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
            // The library may return null for a name, which a std::string cannot be built from.
            room.names[size_t(s)] = name ? name : "";
            room.money[size_t(s)] = lib->GetPlayerMoney(s);
        }
        lib->ShowLogo(false);
    }
    desk_ = Picture("Desk.src", 0, 0, true);
    for (const auto& row : kPictures)
        pictures_[size_t(row.picture)] = Picture(row.file, row.x, row.y, false);

    // The two sheets stay hidden; they serve only as the source from which the card and chip
    // sprites are made.
    cImage* cardSheet = Picture("PackCard.src", 0, 0, false);
    cImage* chipSheet = Picture("ChipAll.src", 0, 0, false);
    auto copy = [&](cImage* sheet, Point cell) -> cImage* {
        if (!lib || !sheet) return nullptr;
        cImage* c = lib->LoadFromTexture(sheet);
        // SetIndex gives the size of one cell, 66 by 97 for cards, so that SetIndexNo can later
        // choose a card by number.
        if (c) c->SetIndex(cell.x, cell.y), c->SetIndexNo(0), c->SetVisible(false);
        return c;
    };
    auto text = [&](int size, COLORREF colour, bool shown) -> cImage* {
        // Texts start as a single blank, which gives ShowHand and ShowSeat a sprite to reload
        // later.
        cImage* t = lib ? lib->LoadText(" ", size, colour, 0, Font(), 2) : nullptr;
        if (t) t->SetVisible(shown);
        return t;
    };
    // Each seat, the dealer's included, gets the same set: two hands, each with a label, a bet
    // text, cards and chips. Using one shape for all lets the other methods loop over seats
    // without special cases.
    for (int s = 0; s < kSeats; ++s) {
        SeatSprites& sp = seatSprites_[size_t(s)];
        const std::string& name = room.names[size_t(s)];
        sp.name = lib ? lib->LoadText(name.empty() ? " " : name.c_str(), v.nameFont, kNameColour, 0,
                                      Font(), 2)
                      : nullptr;
        sp.moneyNow = text(10, kWhite, false);
        for (int h = 0; h < 2; ++h) {
            sp.labels[size_t(h)] = text(v.labelFont, kLabelColour, false);
            sp.betTexts[size_t(h)] = text(v.amountFont, kBetColour, false);
            for (auto& c : sp.cards[size_t(h)]) c = copy(cardSheet, {66, 97});
            for (auto& c : sp.bets[size_t(h)]) c = copy(chipSheet, v.chipCell);
        }
    }
    for (auto& f : flying_) f = copy(cardSheet, {66, 97});

    // This flag chooses the button set and also the format of the last sound.
    const bool three = v.betMessagesCarryOffset;
    const std::span<const ButtonRow> rows =
        three ? std::span<const ButtonRow>(k018Buttons) : std::span<const ButtonRow>(k010Buttons);
    for (const auto& b : rows) {
        if (!lib) break;
        const std::string path = (std::filesystem::path(lib->GetSourcePath()) / b.file).string();
        buttons_[size_t(b.id)] = lib->LoadButton(path.c_str(), b.w, b.h, b.x, b.y, b.id);
    }
    if (lib) {
        // The position in this list is the sound's slot and does not follow the file numbers: slot
        // 3 is SD-05.wav. A new sound put in the middle would shift the slots after it.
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
    }
    // Comes last so that anything the machine asks of the screen from here on finds the sprites in
    // place.
    Table.Load(room, Now());
}

void TForm1::SyncControls() {
    for (int id = 1; id < button::kCount; ++id) kit::Shown(buttons_[size_t(id)], Table.Shown(id));
    for (size_t p = 0; p < pictures_.size(); ++p) kit::Shown(pictures_[p], Table.pictures[p]);
}

// Puts the sprites of all seats where they belong as seen from the own seat. Hands and bets are
// hidden as well, so ShowSeatCards and ShowSeat have to follow to bring them back.
void TForm1::LayoutSeats() {
    const BlackjackVariant& v = Table.variant;
    for (int s = 0; s < kSeats; ++s) {
        const auto places =
            PlaceSeat(v, DisplayPosition(Table.ownSeat, s), PlacedInSecondPass(Table.ownSeat, s));
        SeatSprites& sp = seatSprites_[size_t(s)];
        Place(sp.name, places[place::kName]);
        Place(sp.moneyNow, places[place::kMoneyNow]);
        for (int h = 0; h < 2; ++h) {
            Place(sp.labels[size_t(h)], places[size_t(place::Hand(h, place::kLabel))]);
            kit::Shown(sp.labels[size_t(h)], false);
            Place(sp.betTexts[size_t(h)], places[size_t(place::Hand(h, place::kBetText))]);
            kit::Shown(sp.betTexts[size_t(h)], false);
            for (int k = 0; k < kHandCards; ++k) {
                // The places of a hand's cards lie one after another, so card k is found k entries
                // after the hand's first card place.
                Place(sp.cards[size_t(h)][size_t(k)],
                      places[size_t(place::Hand(h, place::kCards) + k)]);
                kit::Shown(sp.cards[size_t(h)][size_t(k)], false);
            }
            for (int k = 0; k < kStackChips; ++k) {
                Place(sp.bets[size_t(h)][size_t(k)],
                      places[size_t(place::Hand(h, place::kBetChips) + k)]);
                kit::Shown(sp.bets[size_t(h)][size_t(k)], false);
            }
        }
    }
}

// Shows one hand's cards and its label. An index out of range is ignored.
void TForm1::ShowHand(int seat, int hand) {
    if (!ValidSeat(seat) || hand < 0 || hand > 1) return;
    const Hand& cards = Table.seats[size_t(seat)].hands[size_t(hand)].cards;
    const auto pictures = HandPictures(cards, Table.variant.shoeBlinkBacks && Table.shoeBlink == 1);
    SeatSprites& sp = seatSprites_[size_t(seat)];
    for (int k = 0; k < kHandCards; ++k) {
        kit::Frame(sp.cards[size_t(hand)][size_t(k)], pictures[size_t(k)]);
        // All card sprites of the hand are shown, so an unfilled place depends on the frame number
        // that HandPictures gives it.
        kit::Shown(sp.cards[size_t(hand)][size_t(k)], true);
    }
    cImage* label = sp.labels[size_t(hand)];
    const auto text = HandLabel(cards);
    cVantrel* lib = Lib();
    if (!label || !lib) return;
    if (!text) {
        label->SetVisible(false);
        return;
    }
    // The position is read before the reload and put back after it, because only LayoutSeats knows
    // where the label belongs.
    const float x = label->GetX(), y = label->GetY();
    lib->ReloadText(label, text->c_str(), Table.variant.labelFont, kLabelColour, 0, Font(), 2);
    label->SetPosition(x, y);
    label->SetVisible(true);
}

// Seat 0 stands for all seats, dealer included, so the dealer's cards cannot be refreshed alone
// through this call. A second hand is drawn only after a split; otherwise its sprites are left as
// they were.
void TForm1::ShowSeatCards(int seat) {
    for (int s = seat == 0 ? 0 : seat; s <= (seat == 0 ? kSeats - 1 : seat); ++s) {
        ShowHand(s, 0);
        if (Table.seats[size_t(s)].split) ShowHand(s, 1);
    }
}

// Refreshes the bets of one box. Seat 0 means all boxes, starting from 1, as the dealer has no
// bet.
void TForm1::ShowSeat(int seat) {
    const BlackjackVariant& v = Table.variant;
    cVantrel* lib = Lib();
    for (int s = seat == 0 ? 1 : seat; s <= (seat == 0 ? kSeats - 1 : seat); ++s) {
        if (!ValidBox(s)) continue;
        const SeatRecord& r = Table.seats[size_t(s)];
        SeatSprites& sp = seatSprites_[size_t(s)];
        for (int h = 0; h < 2; ++h) {
            // An unsplit box counts as having no bet on its second hand, which clears chips and
            // text left from an earlier split.
            const int32_t bet = h == 1 && !r.split ? 0 : r.hands[size_t(h)].bet;
            const ChipStack stack = StackFor(v, bet);
            for (int k = 0; k < kStackChips; ++k) {
                cImage* chip = sp.bets[size_t(h)][size_t(k)];
                // A negative cell marks an unused place in the stack: the sprite gets the harmless
                // frame 0 and is hidden.
                kit::Frame(chip, stack.cells[size_t(k)] < 0 ? 0 : stack.cells[size_t(k)]);
                kit::Shown(chip, stack.cells[size_t(k)] >= 0);
            }
            cImage* t = sp.betTexts[size_t(h)];
            if (!t || !lib) continue;
            if (bet == 0) {
                t->SetVisible(false);
                continue;
            }
            const std::string amount =
                text::Utf8ToBig5(BetText(v, bet, Table.moneyUnit, Table.roomMode));
            const float x = t->GetX(), y = t->GetY();
            lib->ReloadText(t, amount.c_str(), v.amountFont, kBetColour, 0, Font(), 2);
            t->SetPosition(x, y);
            t->SetVisible(true);
        }
    }
}

// Paints the desk, then the seats, then the message pictures, and the flying cards on top of them
// all. At step 18 the score picture replaces the whole table.
void TForm1::RenderFrame() {
    if (!Loaded || Table.step == 0) return;
    if (Table.step == 18) {
        kit::Render(pictures_[size_t(blackjack::Picture::Score)]);
        return;
    }
    kit::Render(desk_);
    for (const auto& sp : seatSprites_) {
        for (int h = 0; h < 2; ++h) {
            for (cImage* c : sp.cards[size_t(h)]) kit::Render(c);
            kit::Render(sp.labels[size_t(h)]);
            for (cImage* c : sp.bets[size_t(h)]) kit::Render(c);
            kit::Render(sp.betTexts[size_t(h)]);
        }
        kit::Render(sp.name);
    }
    for (size_t p = 0; p < pictures_.size(); ++p)
        if (p != size_t(blackjack::Picture::Score)) kit::Render(pictures_[p]);
    cVantrel* lib = Lib();
    for (const Flight& f : Table.flights) {
        // A flight without a sprite of its own, or with a number outside flying_, is passed over
        // before it is used as an index.
        if (!f.busy || f.sprite < 0 || f.sprite >= int(flying_.size())) continue;
        cImage* card = flying_[size_t(f.sprite)];
        if (!card) continue;
        card->SetIndexNo(f.picture);
        card->SetPosition(float(f.at.x), float(f.at.y));
        card->SetScale(f.scale / 100.0f, f.scale / 100.0f);
        card->SetRotateCenter(float(Table.variant.flightCentre.x),
                              float(Table.variant.flightCentre.y));
        if (lib) card->SetRotation(lib->GetRadian(float(f.turn)));
        // Opacity must stay within 0 to 100: 100 gives 255, while 101 would give 257 and wrap to 1
        // in the cast.
        card->SetColor(255, 255, 255, uint8_t(f.opacity * 255 / 100));
        card->SetVisible(f.visible);
        card->Render();
    }
}
