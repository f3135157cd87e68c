// The form's life, the library's slots and the form's events.
#include "Main.h"

#include <stdexcept>

#include "shell/Sprites.h"
#include "text/Big5.h"
#include "win/Clock.h"
#include "win/Debug.h"

using namespace blackjack;

TForm1* Form1 = nullptr;

namespace {
// The form's constructor receives only its owner, so the chosen variant reaches it through this
// pointer.
const BlackjackVariant* g_variant = nullptr;

// Throws instead of following a null pointer when a form is built before a program was chosen.
const BlackjackVariant& ChosenVariant() {
    if (!g_variant) throw std::logic_error("no blackjack program chosen");
    return *g_variant;
}
}  // namespace

// Keeps the address and no copy, so the variant must live as long as any form built from it.
void ChooseBlackjackProgram(const BlackjackVariant& variant) {
    g_variant = &variant;
}

// The choice has to come first, since a TForm1 constructed before it would throw.
int BlackjackMain(int argc, char** argv, const BlackjackVariant& variant) {
    ChooseBlackjackProgram(variant);
    return GameMain(argc, argv, ::Variant(variant.gameNumber), Form1);
}

TForm1::TForm1(QWidget* owner)
    : cGameForm(::Variant(ChosenVariant().gameNumber), owner), Table(ChosenVariant(), *this) {
    // The coordinates used in loading and in the mouse handlers assume this size of 800 by 600.
    SetBounds(0, 0, 800, 600);
}

TForm1::~TForm1() = default;

// Whole seconds, cut down from milliseconds: 1999 gives 1. Every time handed to Table is in this
// unit.
int64_t TForm1::Now() {
    return int64_t(win::GetTickCount() / 1000);
}

// Sends what Table has queued since the last call. With five messages and flushed_ at 3, it sends
// numbers 3 and 4. Table.sent may only grow, because shortening it would make later messages be
// skipped.
void TForm1::Flush() {
    for (; flushed_ < Table.sent.size(); ++flushed_)
        SendMessage(std::span<const uint8_t>(Table.sent[flushed_]));
}

void TForm1::GameMessage(std::span<const uint8_t> msg) {
    // Taken before Receive, which may move the step; the test below is about the step in which the
    // message arrived.
    const int before = Table.step;
    Table.Receive(msg, Now());
    // The table settings put the bet limits on screen.
    if (Table.variant.settingsCarryMoney && before != 0 && before < 17) {
        // Runs after Receive, so the digits show the limits as they stand once the message is
        // handled. A message without a readable header is ignored here.
        const auto h = ReadHeader(msg);
        if (h && h->id == kSettings) DrawRuleDigits(true);
    }
    // The form's state follows the table's step, then the controls are matched to it and the
    // replies are sent. LogicFrame ends the same way.
    GameState = Table.step;
    SyncControls();
    Flush();
}

void TForm1::LogicFrame() {
    if (!Loaded) {
        LoadTable();
        // Set only after loading, because the mouse handlers and FormClose use it to tell whether
        // the table is ready. Table.Frame first runs on the next frame.
        Loaded = true;
    } else {
        Table.Frame(Now());
    }
    GameState = Table.step;
    SyncControls();
    Flush();
}

// Sends nothing itself; anything Table queues here goes out with the next Flush.
void TForm1::MoneyDelta(int amount) {
    Table.MoneyDelta(amount);
}

void TForm1::FormMouseDown(TMouseButton button, TShiftState, int x, int y) {
    cVantrel* lib = Lib();
    // Clicks are ignored while the library reports money status, and before the sprites exist.
    if (button != mbLeft || !Loaded || (lib && lib->GetMoneyStatus())) return;
    if (lib) lib->CheckButtonDown();
    Table.MouseDown(x, y, Now());
    SyncControls();
    Flush();
}

void TForm1::FormMouseUp(TMouseButton button, TShiftState, int, int) {
    cVantrel* lib = Lib();
    if (button == mbRight || !Loaded || !lib || lib->GetMoneyStatus()) return;
    // A release that hits no button gives null and changes nothing; otherwise the button's event
    // number goes to Table.
    if (cButton* b = lib->CheckButtonUp()) Table.ButtonUp(b->GetEven(), Now());
    SyncControls();
    Flush();
}

void TForm1::FormMouseMove(TShiftState, int x, int y) {
    // Stored before any early return, so RecheckHover has the latest position even when the rest
    // is skipped.
    mouseX_ = x, mouseY_ = y;
    cVantrel* lib = Lib();
    if (lib) lib->CheckButtonMove(x, y);
    if (!Loaded || (lib && lib->GetMoneyStatus())) return;
    if (Table.variant.roundHistory)
        HistoryHover(x, y);
    else if (Table.step >= 1 && Table.step <= 16 && !Table.Shown(Picture::ExitQuestion))
        ShowSeatHover(x, y);
}

// Rows are 22 pixels high from y 60. At y 104 the row asked for is (104-60)/22 = 2, and the marker
// goes to 2*22+55 = 99. SelectRow may answer with another row or none, so its result is used from
// there on.
void TForm1::HistoryHover(int x, int y) {
    const bool over = x <= 135 && y > 59 && y < 390;
    auto hide = [&] {
        kit::Shown(rowMarker_, false);
        for (cImage* m : moreBack_) kit::Shown(m, false);
        hoverRow_ = -1;
    };
    if (!over) {
        // Hiding only when the marker is visible spares the work on every mouse move elsewhere on
        // the table.
        if (rowMarker_ && rowMarker_->GetVisible()) hide();
        return;
    }
    const auto row = Table.history.SelectRow((y - 60) / 22);
    if (!row) {
        hide();
        return;
    }
    const bool two = Table.history.TwoRows(*row);
    kit::Shown(moreBack_[0], !two);
    kit::Shown(moreBack_[1], two);
    if (rowMarker_) rowMarker_->SetAppear(135, *row * 22 + 55);
    kit::Shown(rowMarker_, true);
    hoverRow_ = *row;
}

void TForm1::ShowSeatHover(int x, int y) {
    const BlackjackVariant& v = Table.variant;
    cImage* panel = pictures_[size_t(Picture::PlayerData)];
    // Hidden first on each move, then shown again only if the mouse is over a seated player's
    // name.
    kit::Shown(panel, false);
    const bool english = Table.roomMode >= 7;
    const int size = english ? 16 : 10;
    // Starts at 1 because the dealer's money texts carry the table header and must not be hidden
    // or overwritten.
    for (int s = 1; s < kSeats; ++s) {
        SeatSprites& sp = seatSprites_[size_t(s)];
        if (Table.seats[size_t(s)].name.empty() || !sp.name) continue;
        const float nx = sp.name->GetX(), ny = sp.name->GetY();
        if (nx < float(x) && float(x) < nx + 100 && ny < float(y) && float(y) < ny + 40) {
            // A name at (369, 280) puts the panel at (359, 190), above the name and slightly left.
            kit::Place(panel, nx - 10, ny - 90);
            kit::Shown(panel, true);
            const SeatRecord& r = Table.seats[size_t(s)];
            SetTextKeepPlace(sp.moneyAtJoin,
                             MoneyAtJoinText(v, r.joinMoney, Table.moneyUnit, Table.roomMode), size,
                             0xFFFFFF);
            SetTextKeepPlace(sp.moneyNow,
                             english ? EnglishMoneyText(r.money, Table.moneyUnit)
                                     : MoneyNowText(v, r.money, Table.moneyUnit, Table.roomMode),
                             size, 0xFFFFFF);
            kit::Shown(sp.moneyAtJoin, true);
            kit::Shown(sp.moneyNow, true);
        } else if (kit::Visible(sp.moneyAtJoin)) {
            // The two texts are shown and hidden together, so testing the first one is enough.
            kit::Shown(sp.moneyAtJoin, false);
            kit::Shown(sp.moneyNow, false);
        }
    }
}

// Before loading, or when Table agrees, the close goes ahead. Otherwise it is cancelled with
// caNone, and whatever Table changed or queued is shown and sent.
void TForm1::FormClose(TCloseAction& action) {
    cVantrel* lib = Lib();
    const bool busy = lib && lib->GetMoneyStatus();
    if (!Loaded || Table.CloseRequested(busy, Now())) return;
    action = caNone;
    SyncControls();
    Flush();
}

void TForm1::Debug(const std::string& line) {
    win::OutputDebugString(line);
}

void TForm1::CloseProgram() {
    Close();
}

void TForm1::ReportMoney(int32_t money, int seat) {
    if (cVantrel* lib = Lib()) lib->SetPlayerMoneyStatus(money, seat);
}

int32_t TForm1::PlayerMoney(int seat) {
    cVantrel* lib = Lib();
    return lib ? lib->GetPlayerMoney(seat) : 0;
}

// Repeats the last mouse position, so a button that appears or goes under a resting mouse gets the
// right look without a move.
void TForm1::RecheckHover() {
    if (cVantrel* lib = Lib()) lib->CheckButtonMove(mouseX_, mouseY_);
}

void TForm1::PlaySound(int slot) {
    // The second argument is true for the music slot alone.
    if (cVantrel* lib = Lib()) lib->SoundPlay(slot, slot == sound::kMusic);
}
