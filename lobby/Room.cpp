/*
 * Shows the tables of one game as a page of panels and turns a double click on a panel into a join
 * or a create dialog. Opening a game resets the shared request record and asks for the table list;
 * the answer replaces the table records. In the standard lobby an accepted list only marks the
 * page stale, and ShowStaleRoomPage redraws it later; outside the standard and Vip lobbies it
 * fills the hot buttons' hints. A click is mapped through the current page to a table record,
 * whose values are copied into the request before the launcher or the password dialog takes over.
 * The panels are built on first use, so methods that touch them call EnsurePanels first.
 */
#include "Room.h"

#include <algorithm>

#include "Chat.h"
#include "Commands.h"
#include "LaunchForm.h"
#include "LobbySender.h"
#include "M16room.h"
#include "Pass.h"
#include "RoomHost.h"
#include "Skin.h"
#include "Talkform.h"
#include "fc/Imager.h"
#include "fc/Label.h"
#include "fc/Panel.h"
#include "win/Debug.h"

namespace {

// The default grid puts the columns at 40, 232 and 424 and the rows at 140 and 292. PlacePanel can
// later give a panel other bounds.
constexpr int kPanelWidth = 180;
constexpr int kPanelHeight = 140;
constexpr int kPanelLeft = 40;
constexpr int kPanelTop = 140;
constexpr int kPanelGap = 12;
// Inside a panel: the inset from its edges, the rows of the name and digits,
// the two marks and the status lines.
constexpr int kPanelInset = 8;
constexpr int kDigitRowTop = 30;
constexpr int kMarkRowTop = 60;
constexpr int kMarkSize = 24;
constexpr int kMarkStep = 32;
constexpr int kLineHeight = 18;
constexpr int kLineStep = 20;
constexpr int kPrevPageButton = 8;
constexpr int kNextPageButton = 9;

// The Qt parent owns the new widget and destroys it, so the raw pointers kept in the view are
// never deleted here.
template <class T>
T* Make(QWidget* parent, const std::string& name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromStdString(name));
    return w;
}

// The panel's controls for its present size: a skin in halls mode gives the
// panels the size of its game buttons.
void PlacePanelControls(RoomPanel& p) {
    const RoomPanelPlaces at = PlaceRoomPanel(p.Room->size());
    p.RoomImage->setGeometry(at.image);
    p.Name->setGeometry(at.name);
    // The two digit pictures are only moved: DrawCells sizes them from the number of cells drawn.
    p.RoomNo->move(at.roomNo);
    p.Counter->move(at.counter);
    p.Type->setGeometry(at.type);
    p.Key->setGeometry(at.key);
    p.Status->setGeometry(at.status);
    p.Status_1->setGeometry(at.status1);
}

// Cells of the digit strip side by side into image, which takes their size.
void DrawCells(const TBitmap& strip, TfcImager* image, const std::vector<int>& cells) {
    // The strip holds kSeparatorCell + 1 cells of equal width. An empty strip gives a zero size,
    // and the image is then left as it was.
    const int cw = strip.Width() / (kSeparatorCell + 1);
    const int ch = strip.Height();
    if (cw <= 0 || ch <= 0) return;
    TBitmap& pic = image->Picture();
    pic.SetSize(cw * int(cells.size()), ch);
    // The fill must come before the copies, as it covers the whole bitmap and would wipe out cells
    // already drawn.
    pic.Fill(clLime);
    pic.Transparent = true;
    std::vector<TBitmap::RectCopy> copies;
    copies.reserve(cells.size());
    // With cells 16 pixels wide, {0, 7} copies from strip positions 0 and 112 to picture positions
    // 0 and 16.
    for (size_t i = 0; i < cells.size(); ++i)
        copies.push_back({QRect(int(i) * cw, 0, cw, ch), QRect(cells[i] * cw, 0, cw, ch)});
    pic.CopyRects(strip, copies);
    image->resize(pic.Width(), pic.Height());
    image->Invalidate();
}

}  // namespace

RoomPanelPlaces PlaceRoomPanel(QSize panel) {
    const int w = panel.width(), h = panel.height();
    // A panel narrower than both insets gives a line width of 0, not a negative one.
    const int lineWidth = std::max(0, w - 2 * kPanelInset);
    RoomPanelPlaces at;
    at.image = QRect(0, 0, w, h);
    at.roomNo = QPoint(kPanelInset, kDigitRowTop);
    at.counter = QPoint(w / 2 + 10, kDigitRowTop);
    at.status = QRect(kPanelInset, h - 2 * kLineStep - kPanelInset, lineWidth, kLineHeight);
    at.status1 = QRect(kPanelInset, h - kLineStep - kPanelInset, lineWidth, kLineHeight);
    // The mark row ends at 60 + 24 + 8 = 92, the first pixel row where the upper status line may
    // start.
    const int markRowBottom = kMarkRowTop + kMarkSize + kPanelInset;
    // On the default 180 x 140 panel the upper status line starts at 140 - 40 - 8 = 92, so the
    // marks just fit in their own row. One pixel less in height moves them up beside the name.
    if (at.status.top() >= markRowBottom) {
        at.type = QRect(kPanelInset, kMarkRowTop, kMarkSize, kMarkSize);
        at.key = QRect(kPanelInset + kMarkStep, kMarkRowTop, kMarkSize, kMarkSize);
        at.name = QRect(kPanelInset, kPanelInset, lineWidth, kLineHeight);
    } else {
        // The marks are placed from the right edge and the name gets what is left. At a width of
        // 180 the type mark starts at 116, the key at 148, and the name is 116 - 8 - 4 = 104 wide.
        const int typeLeft = w - kPanelInset - kMarkSize - kMarkStep;
        at.type = QRect(typeLeft, kPanelInset / 2, kMarkSize, kMarkSize);
        at.key = QRect(typeLeft + kMarkStep, kPanelInset / 2, kMarkSize, kMarkSize);
        at.name =
            QRect(kPanelInset, kPanelInset, std::max(0, typeLeft - kPanelInset - 4), kLineHeight);
    }
    return at;
}

// The view keeps references to everything passed in, so these objects must outlive it.
RoomView::RoomView(QWidget& window, LobbyRecords& records, Skin& skin, LobbySender& sender,
                   cGameLauncher& launcher, RoomHost& host)
    : window_(window),
      records_(records),
      skin_(skin),
      sender_(sender),
      launcher_(launcher),
      host_(host) {}

// EnsurePanels takes a non-null gameTypeImage_ as the sign that the panels exist, so this method
// has to set it and then runs only once.
void RoomView::MakePanels() {
    gameTypeImage_ = Make<TfcImager>(&window_, "GameTypeImage");
    gameTypeImage_->SetVisible(false);
    gameTypeImage_->SetOpaque(true);  // the page's backdrop: nothing under it shows
    for (int k = 1; k <= kTablesPerPage; ++k) {
        RoomPanel& p = panels_[size_t(k - 1)];
        const std::string n = std::to_string(k);
        p.Room = Make<TfcPanel>(&window_, "Room" + n);
        p.Room->ParentBackground = true;
        const int col = (k - 1) % 3, row = (k - 1) / 3;
        // For k = 5 the column and row are both 1, which gives left 232 and top 292.
        p.Room->SetBounds(kPanelLeft + col * (kPanelWidth + kPanelGap),
                          kPanelTop + row * (kPanelHeight + kPanelGap), kPanelWidth, kPanelHeight);
        p.RoomImage = Make<TfcImager>(p.Room, "RoomImage" + n);
        p.RoomImage->Stretch = true;
        p.Name = Make<TfcLabel>(p.Room, "Name" + n);
        p.RoomNo = Make<TfcImager>(p.Room, "RoomNo" + n);
        p.Counter = Make<TfcImager>(p.Room, "Counter" + n);
        p.Type = Make<TfcImager>(p.Room, "Type" + n);
        p.Key = Make<TfcImager>(p.Room, "Key" + n);
        p.Status = Make<TfcLabel>(p.Room, "Status" + n);
        p.Status_1 = Make<TfcLabel>(p.Room, "Status" + n + "_1");
        PlacePanelControls(p);
        const int panel = k - 1;
        // The child controls lie over the panel and get the mouse themselves, so each needs the
        // handler as well. The index is captured by value because it changes with each pass of the
        // loop.
        for (TfcControl* c :
             std::initializer_list<TfcControl*>{p.Room, p.RoomImage, p.Name, p.RoomNo, p.Counter,
                                                p.Type, p.Key, p.Status, p.Status_1})
            c->OnDblClick = [this, panel](QWidget*) { OnRoomPanelDoubleClick(panel); };
        p.Room->SetVisible(false);
    }
    for (RoomPanel& p : panels_) {
        skin_.LoadSkinPicture(p.Type, "TestIcon.src");
        skin_.LoadSkinPicture(p.Key, "Key.src");
        p.Type->SetVisible(false);
        p.Key->SetVisible(false);
    }
    // Without this picture the strip stays empty and DrawCells draws no digits; the panels still
    // work.
    if (const auto strip = skin_.FindPicture("RoomNumber.src"); !strip.empty()) {
        digitStrip_.LoadFromFile(strip);
        digitStrip_.Transparent = true;
    }
}

// The pointer leads into hints, which a later table list may resize, so callers must not keep it.
const HotHint* RoomView::HotButtonHint(int index) const {
    return index >= 0 && size_t(index) < hints.size() ? &hints[size_t(index)] : nullptr;
}

TfcImager* RoomView::GameTypeImage() {
    EnsurePanels();
    return gameTypeImage_;
}

const std::array<RoomPanel, kTablesPerPage>& RoomView::Panels() {
    EnsurePanels();
    return panels_;
}

// The shown game is whatever the shared request names; the result is null when the catalogue has
// no row for it.
const sGameTypeData* RoomView::ShownGame() const {
    return LobbyCatalogue().Row(records_.request.game);
}

void RoomView::OpenGameButton(const RoomEntry& entry) {
    const sGameTypeData* row = LobbyCatalogue().Row(entry.game);
    // A fixed-seat game for one player needs no table list and is requested at once. This test
    // comes before the switch, so it also wins over the game numbers listed there.
    if (row && row->kind == kKindFixedSeats && row->minPlayers == 1)
        return launcher_.RequestGame(entry.game, entry.param, 0, 0);
    switch (entry.game) {
        case 1:
            return launcher_.OpenHardwareTest();
        case 3:
        case 5:
        case 10:
        case 11:
        case 16:
        case 18:
        case 20:
        case 25:
            return launcher_.RequestGame(entry.game, entry.param, 0, 0);
        case 23:
        case 27:
            // Param 99 never reaches the mahjong dialog: this branch ends in a game request or in
            // nothing, and a login type of 0 always gets nothing.
            if (entry.param == 99) {
                if (records_.user.loginType == 0) return;
                const int64_t need =
                    MinimumCredit(LobbyCatalogue(), kAnyCredit, 1, entry.game, 0, 0, 0);
                if (records_.user.credit < need) launcher_.RequestGame(entry.game, 99, 1, 0);
                return;
            }
            return host_.ShowMahjongDialog(entry.game, entry.param);
        default:
            return OpenRoomView(entry);
    }
}

// The order matters: shown and page are set before ClearRoomPanels reads them, and the game is put
// into the request before RequestTableList sends it.
void RoomView::OpenRoomView(const RoomEntry& entry) {
    EnsurePanels();
    host_.ShowGameTypeButtons(false);
    shown = true;
    page = 0;
    // Clear resets the whole request, so the game has to be assigned after it.
    records_.request.Clear();
    records_.request.game = entry.game;
    // Blank numbered panels replace the previous game's captions until the new list arrives.
    ClearRoomPanels();
    RequestTableList();
    // The leave and open-table buttons exclude each other: while a join is pending only the leave
    // button is shown.
    const bool pending = records_.flags & kFlagJoinPending;
    skin_.SetLobbyButtonVisible(kLeaveButton, pending);
    skin_.SetLobbyButtonVisible(kOpenTableButton, !pending);
    // An empty path keeps the picture the panels already have.
    if (!entry.roomPicture.empty()) {
        for (RoomPanel& p : panels_) {
            p.RoomImage->Picture().LoadFromFile(entry.roomPicture);
            p.RoomImage->Invalidate();
        }
    }
    if (!entry.titlePicture.empty()) host_.SetLobbyTitlePicture(entry.titlePicture);
    ShowRoomView(true);
}

void RoomView::RequestTableList() {
    const auto m = BuildIntMessage(kMsgTableListRequest, records_.request.game);
    sender_.SendPacket(m.data(), int(m.size()));
}

// This does not change shown. ClearRoomPanels reads that field, so it must be set before a call
// with true or the panels stay hidden.
void RoomView::ShowRoomView(bool visible) {
    EnsurePanels();
    gameTypeImage_->SetVisible(visible);
    if (!visible) {
        for (RoomPanel& p : panels_) p.Room->SetVisible(false);
        return;
    }
    // PlacePanel may have resized the panels since they were made, so the controls inside are
    // placed again here.
    for (RoomPanel& p : panels_) PlacePanelControls(p);
    ClearRoomPanels();  // panels of the page, the rest hidden
}

namespace {

// A page shows a table list up to 10 times a tick, mostly unchanged: only
// what differs from what the panel shows is set, since every set caption or
// picture repaints the panel and the window behind it.
void SetCaption(TfcLabel* label, const std::string& text) {
    if (label->Caption() != text) label->SetCaption(text);
}

void ShowCells(const TBitmap& strip, TfcImager* image, std::vector<int>& shown,
               std::vector<int> cells) {
    // An empty picture is drawn even when the cells match, so digits that could not be drawn for
    // want of a strip are tried again on the next call.
    if (cells != shown || image->Picture().Empty()) {
        // The cells are moved into the record first, so the drawing must read shown and not the
        // emptied argument.
        shown = std::move(cells);
        DrawCells(strip, image, shown);
    }
    image->SetVisible(true);
}

}  // namespace

// A panel of the page: its table number, and the table when t is not null.
void RoomView::ShowPanel(RoomPanel& p, int number, const sTableState* t,
                         const sGameTypeData* game) {
    // The number always takes two cells: table 7 gives {0, 7} and table 18 gives {1, 8}.
    ShowCells(digitStrip_, p.RoomNo, p.roomNoCells, {number / 10, number % 10});
    if (!t) {
        SetCaption(p.Name, "");
        SetCaption(p.Status, "");
        SetCaption(p.Status_1, "");
        p.Counter->SetVisible(false);
        // With the record emptied, the next table in this panel has its counter drawn anew, even
        // if its seats match those of the last one.
        p.counterCells.clear();
        p.Key->SetVisible(false);
        p.Type->SetVisible(false);
        return;
    }
    // From here on game is dereferenced, so a caller that passes a table must pass its game too.
    ShowCells(digitStrip_, p.Counter, p.counterCells,
              SeatCounterCells(t->players, TableCapacity(*game, *t)));
    p.Type->SetVisible(t->type == 0);
    p.Key->SetVisible(t->locked != 0);
    SetCaption(p.Name, t->name);
    const auto [line, line1] = TableStatusLines(*game, *t);
    SetCaption(p.Status, line);
    SetCaption(p.Status_1, line1);
}

// Reads no table records, only the page: with six panels, page 2 starts at 12 and shows the
// numbers 13 to 18. Panels beyond the last table are hidden.
void RoomView::ClearRoomPanels() {
    EnsurePanels();
    const int first = page * kTablesPerPage;
    const int count = std::min(first + kTablesPerPage, kTableCount) - first;
    for (int k = 1; k <= kTablesPerPage; ++k) {
        RoomPanel& p = panels_[size_t(k - 1)];
        ShowPanel(p, first + k, nullptr, nullptr);
        p.Room->SetVisible(shown && k <= count);
    }
}

void RoomView::ShowRoomPage() {
    EnsurePanels();
    // A page button left in another frame is put back to frame 0 before it is enabled or disabled.
    // SetButtonFrame counts the lobby buttons after the hot ones, hence the offset: with 10 hot
    // buttons, button 8 has index 18.
    for (int b : {kPrevPageButton, kNextPageButton})
        if (const TfcImager* face = skin_.GetLobbyButton(b); face && ButtonTagFrame(face->Tag) != 0)
            skin_.SetButtonFrame(skin_.HotCount() + b, 0);
    skin_.SetLobbyButtonEnabled(kPrevPageButton, page != 0);
    // With 24 tables in pages of six, page 2 gives 18 < 24 and the button stays on; page 3 gives
    // 24 < 24 and it goes off.
    skin_.SetLobbyButtonEnabled(kNextPageButton, (page + 1) * kTablesPerPage < kTableCount);
    const sGameTypeData* game = ShownGame();
    const int first = page * kTablesPerPage;
    const int count = std::min(first + kTablesPerPage, kTableCount) - first;
    for (int k = 0; k < kTablesPerPage; ++k) {
        RoomPanel& p = panels_[size_t(k)];
        // The check on count keeps a partly filled last page from reading past the table records.
        const sTableState* t = k < count ? &records_.tables[size_t(first + k)] : nullptr;
        // A free table, or a game without a catalogue row, is shown as a blank panel with its
        // number only.
        ShowPanel(p, first + k + 1, game && t && !t->Free() ? t : nullptr, game);
        p.Room->SetVisible(shown && k < count);
    }
}

void RoomView::ShowStaleRoomPage() {
    // A tick without a table list makes no panels.
    if (!pageStale_) return;
    pageStale_ = false;
    ShowRoomPage();
}

// Draws every time and leaves the panels' cell records alone. EnsurePanels is needed even for an
// image outside the panels, because making them loads the digit strip.
std::vector<int> RoomView::DrawSeatCounter(TfcImager* image, int players, int capacity) {
    EnsurePanels();
    std::vector<int> cells = SeatCounterCells(players, capacity);
    DrawCells(digitStrip_, image, cells);
    image->SetVisible(true);
    return cells;
}

void RoomView::Room1DblClick(QWidget* sender) {
    EnsurePanels();
    for (size_t k = 0; k < panels_.size(); ++k) {
        const RoomPanel& p = panels_[k];
        // Climbs from the sender through its parents, so a click on a label or a mark finds its
        // panel. A sender outside the panels does nothing.
        for (QWidget* w = sender; w; w = w->parentWidget())
            if (w == p.Room) return OnRoomPanelDoubleClick(int(k));
    }
}

void RoomView::OnRoomPanelDoubleClick(int panel) {
    if (panel < 0 || panel >= kTablesPerPage) return;
    EnsurePanels();
    // Panel 4 on page 2 is table index 2 * 6 + 4 = 16, which the panel shows as number 17.
    const int table = page * kTablesPerPage + panel;
    if (!records_.tables[size_t(table)].Free())
        JoinListedTable(table);
    else
        host_.OpenCreateRoomDialog();
}

void RoomView::JoinListedTable(int table) {
    if (table < 0 || table >= kTableCount) return;
    const sTableState& t = records_.tables[size_t(table)];
    const sGameTypeData* game = ShownGame();
    // A table that is free or full, or a game without a catalogue row, ends the join silently with
    // the request unchanged.
    if (t.Free() || !game || t.Full(game->maxPlayers)) return;
    sTableRequest& r = records_.request;
    r.table = table;
    r.stake = t.stakeLevel;
    r.option = t.optionIndex;
    r.flags = t.flags;
    r.extra1 = t.extra1;
    r.extra2 = t.extra2;
    r.roomId = t.roomId;
    r.create = 0;
    // A password typed for an earlier table never goes with this one.
    r.password.clear();
    r.hasPassword = 0;
    // The request is complete before either path is taken: TForm11 only adds the password and then
    // calls JoinGame itself.
    if (t.locked == 0) return launcher_.JoinGame();
    host_.ShowPasswordDialog();
}

void RoomView::RoomDialogClosed() {
    // Only this bit is cleared; other flags such as kFlagJoinPending share the same field and must
    // survive.
    records_.flags &= ~kFlagRoomDialogOpen;
}

void RoomView::OnTableList(const TableList& list) {
    EnsurePanels();
    // A refused list leaves the tables, the hints and the stale mark as they were.
    if (!AcceptTableList(LobbyCatalogue(), records_.lobbyKind, shown, records_.request.game,
                         list.game))
        return;
    records_.tables = list.tables;
    if (records_.lobbyKind == LobbyKind::Standard) {
        pageStale_ = true;
        return;
    }
    const sGameTypeData* game = LobbyCatalogue().Row(list.game);
    const auto counts = CountTablesByLevel(list, game ? game->maxPlayers : 0);
    // Sized before the Vip return, so hints has one entry per hot button there too; new entries
    // have no text and tag 0.
    hints.resize(size_t(std::max(0, skin_.HotCount())));
    if (records_.lobbyKind == LobbyKind::Vip) return;
    for (int k = 0; k < skin_.HotCount(); ++k) {
        // Buttons of other games keep the hints that their own lists gave them.
        if (skin_.HotGame(k) != list.game) continue;
        const LevelCount c = CountForLevel(counts, skin_.HotParam(k));
        hints[size_t(k)] = {HintText(c, host_.GetClientMessage(35), host_.GetClientMessage(36),
                                     host_.GetClientMessage(37), host_.GetClientMessage(38)),
                            1};
    }
}

// Without the picture nothing is sized, moved or raised. The backdrop is opaque and raised to the
// top, so PlacePanel has to come after this or the panels end up beneath it.
void RoomView::PlaceTypePanel(QPoint at) {
    EnsurePanels();
    if (!skin_.LoadSkinPicture(gameTypeImage_, "TypePanel.src")) return;
    gameTypeImage_->SizeToPicture();
    gameTypeImage_->move(at);
    gameTypeImage_->raise();
}

void RoomView::PlacePanel(int k, const QRect& cell) {
    if (k < 0 || k >= kTablesPerPage) return;
    EnsurePanels();
    TfcPanel* room = panels_[size_t(k)].Room;
    // Only the panel itself takes the cell's size; its controls follow at the next
    // ShowRoomView(true).
    room->setGeometry(cell);
    room->raise();
}

void RoomView::UseHallsPictures() {
    EnsurePanels();
    // Unlike the optional load in MakePanels, this one throws EFOpenError when the picture is
    // missing.
    skin_.LoadPicture(digitStrip_, "RoomNumber.src");
    digitStrip_.Transparent = true;
    const int cell = digitStrip_.Width() / (kSeparatorCell + 1);
    for (RoomPanel& p : panels_) {
        p.Room->ParentBackground = true;
        skin_.LoadSkinPicture(p.Key, "Key.src");
        skin_.LoadSkinPicture(p.Type, "TestIcon.src");
        p.Status->SetTransparent(true);
        p.Status_1->SetTransparent(true);
        // Two cells wide, for the two digits of the table number.
        p.RoomNo->Picture().SetSize(2 * cell, digitStrip_.Height());
    }
}

// ---- Seams of the lobby window ----------------------------------------------

void TForm1::OnTableList(const TableList& list) {
    room_->OnTableList(list);
}

void TForm1::Room1DblClick(QWidget* sender) {
    room_->Room1DblClick(sender);
}

void TForm1::ShowGameTypeButtons(bool visible) {
    navigation().ShowGameTypeButtons(visible);
}

void TForm1::SetLobbyTitlePicture(const std::filesystem::path& picture) {
    navigation().SetLobbyTitlePicture(picture);
}

void TForm1::OpenCreateRoomDialog() {
    navigation().OpenCreateRoomDialog();
}

void TForm1::ShowMahjongDialog(int game, int param) {
    dialogs_->ShowMahjongDialog(game, param);
}

// The join goes on in TForm11::ButtonReleased, which does nothing on OK while the password is
// empty.
void TForm1::ShowPasswordDialog() {
    dialogs_->PasswordDialog().Show();
}

void TForm1::ShowHotButtonPage() {
    skin_->ShowHotButtonPage();
}
