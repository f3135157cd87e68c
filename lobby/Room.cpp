#include "Room.h"

#include <algorithm>

#include "Chat.h"
#include "Commands.h"
#include "LaunchForm.h"
#include "M16room.h"
#include "Pass.h"
#include "Skin.h"
#include "Talkform.h"
#include "fc/Imager.h"
#include "fc/Label.h"
#include "fc/Panel.h"
#include "win/Debug.h"

namespace {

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
    p.RoomNo->move(at.roomNo);
    p.Counter->move(at.counter);
    p.Type->setGeometry(at.type);
    p.Key->setGeometry(at.key);
    p.Status->setGeometry(at.status);
    p.Status_1->setGeometry(at.status1);
}

void MakePanels(TForm1& form, RoomViewState& room) {
    room.GameTypeImage = Make<TfcImager>(&form, "GameTypeImage");
    room.GameTypeImage->SetVisible(false);
    for (int k = 1; k <= kTablesPerPage; ++k) {
        RoomPanel& p = room.panels[size_t(k - 1)];
        const std::string n = std::to_string(k);
        p.Room = Make<TfcPanel>(&form, "Room" + n);
        p.Room->ParentBackground = true;
        const int col = (k - 1) % 3, row = (k - 1) / 3;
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
        TForm1* f = &form;
        for (TfcControl* c :
             std::initializer_list<TfcControl*>{p.Room, p.RoomImage, p.Name, p.RoomNo, p.Counter,
                                                p.Type, p.Key, p.Status, p.Status_1})
            c->OnDblClick = [f, panel](QWidget*) { OnRoomPanelDoubleClick(*f, panel); };
        p.Room->SetVisible(false);
    }
    Skin& skin = form.skin();
    for (RoomPanel& p : room.panels) {
        skin.LoadSkinPicture(p.Type, "TestIcon.src");
        skin.LoadSkinPicture(p.Key, "Key.src");
        p.Type->SetVisible(false);
        p.Key->SetVisible(false);
    }
    if (const auto strip = skin.FindPicture("RoomNumber.src"); !strip.empty()) {
        room.digitStrip.LoadFromFile(strip);
        room.digitStrip.Transparent = true;
    }
}

// Cells of the digit strip side by side into image, which takes their size.
void DrawCells(const TBitmap& strip, TfcImager* image, const std::vector<int>& cells) {
    const int cw = strip.Width() / (kSeparatorCell + 1);
    const int ch = strip.Height();
    if (cw <= 0 || ch <= 0) return;
    TBitmap& pic = image->Picture();
    pic.SetSize(cw * int(cells.size()), ch);
    pic.Fill(clLime);
    pic.Transparent = true;
    for (size_t i = 0; i < cells.size(); ++i)
        pic.CopyRect(QRect(int(i) * cw, 0, cw, ch), strip, QRect(cells[i] * cw, 0, cw, ch));
    image->resize(pic.Width(), pic.Height());
    image->Invalidate();
}

const sGameTypeData* ShownGame(TForm1& form) {
    return LobbyCatalogue().Row(form.records.request.game);
}

}  // namespace

RoomPanelPlaces PlaceRoomPanel(QSize panel) {
    const int w = panel.width(), h = panel.height();
    const int lineWidth = std::max(0, w - 2 * kPanelInset);
    RoomPanelPlaces at;
    at.image = QRect(0, 0, w, h);
    at.roomNo = QPoint(kPanelInset, kDigitRowTop);
    at.counter = QPoint(w / 2 + 10, kDigitRowTop);
    at.status = QRect(kPanelInset, h - 2 * kLineStep - kPanelInset, lineWidth, kLineHeight);
    at.status1 = QRect(kPanelInset, h - kLineStep - kPanelInset, lineWidth, kLineHeight);
    const int markRowBottom = kMarkRowTop + kMarkSize + kPanelInset;
    if (at.status.top() >= markRowBottom) {
        at.type = QRect(kPanelInset, kMarkRowTop, kMarkSize, kMarkSize);
        at.key = QRect(kPanelInset + kMarkStep, kMarkRowTop, kMarkSize, kMarkSize);
        at.name = QRect(kPanelInset, kPanelInset, lineWidth, kLineHeight);
    } else {
        const int typeLeft = w - kPanelInset - kMarkSize - kMarkStep;
        at.type = QRect(typeLeft, kPanelInset / 2, kMarkSize, kMarkSize);
        at.key = QRect(typeLeft + kMarkStep, kPanelInset / 2, kMarkSize, kMarkSize);
        at.name =
            QRect(kPanelInset, kPanelInset, std::max(0, typeLeft - kPanelInset - 4), kLineHeight);
    }
    return at;
}

RoomViewState& RoomView(TForm1& form) {
    auto& room = form.room();
    if (!room.GameTypeImage) MakePanels(form, room);
    return room;
}

void OpenGameButton(TForm1& form, const RoomEntry& entry) {
    const sGameTypeData* row = LobbyCatalogue().Row(entry.game);
    cGameLauncher& launcher = form.launcher();
    if (row && row->kind == kKindFixedSeats && row->minPlayers == 1)
        return launcher.RequestGame(entry.game, entry.param, 0, 0);
    switch (entry.game) {
        case 1:
            return launcher.OpenHardwareTest();
        case 3:
        case 5:
        case 10:
        case 11:
        case 16:
        case 18:
        case 20:
        case 25:
            return launcher.RequestGame(entry.game, entry.param, 0, 0);
        case 23:
        case 27:
            if (entry.param == 99) {
                if (form.records.user.loginType == 0) return;
                const int64_t need =
                    MinimumCredit(LobbyCatalogue(), kAnyCredit, 1, entry.game, 0, 0, 0);
                if (form.records.user.credit < need) launcher.RequestGame(entry.game, 99, 1, 0);
                return;
            }
            form.dialogs().ShowMahjongDialog(entry.game, entry.param);
            return;
        default:
            return OpenRoomView(form, entry);
    }
}

void OpenRoomView(TForm1& form, const RoomEntry& entry) {
    RoomViewState& room = RoomView(form);
    ShowGameTypeButtons(form, false);
    room.shown = true;
    room.page = 0;
    form.records.request.Clear();
    form.records.request.game = entry.game;
    ClearRoomPanels(form);
    RequestTableList(form);
    Skin& skin = form.skin();
    const bool pending = form.records.flags & kFlagJoinPending;
    skin.SetLobbyButtonVisible(kLeaveButton, pending);
    skin.SetLobbyButtonVisible(kOpenTableButton, !pending);
    if (!entry.roomPicture.empty()) {
        for (RoomPanel& p : room.panels) {
            p.RoomImage->Picture().LoadFromFile(entry.roomPicture);
            p.RoomImage->Invalidate();
        }
    }
    if (!entry.titlePicture.empty()) SetLobbyTitlePicture(form, entry.titlePicture);
    ShowRoomView(form, true);
}

void RequestTableList(TForm1& form) {
    const auto m = BuildIntMessage(kMsgTableListRequest, form.records.request.game);
    form.SendPacket(m.data(), int(m.size()));
}

void ShowRoomView(TForm1& form, bool visible) {
    RoomViewState& room = RoomView(form);
    room.GameTypeImage->SetVisible(visible);
    if (!visible) {
        for (RoomPanel& p : room.panels) p.Room->SetVisible(false);
        return;
    }
    for (RoomPanel& p : room.panels) PlacePanelControls(p);
    ClearRoomPanels(form);  // panels of the page, the rest hidden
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
    if (cells != shown || image->Picture().Empty()) {
        shown = std::move(cells);
        DrawCells(strip, image, shown);
    }
    image->SetVisible(true);
}

// A panel of the page: its table number, and the table when t is not null.
void ShowPanel(TForm1& form, RoomPanel& p, int number, const sTableState* t,
               const sGameTypeData* game) {
    RoomViewState& room = RoomView(form);
    ShowCells(room.digitStrip, p.RoomNo, p.roomNoCells, {number / 10, number % 10});
    if (!t) {
        SetCaption(p.Name, "");
        SetCaption(p.Status, "");
        SetCaption(p.Status_1, "");
        p.Counter->SetVisible(false);
        p.counterCells.clear();
        p.Key->SetVisible(false);
        p.Type->SetVisible(false);
        return;
    }
    ShowCells(room.digitStrip, p.Counter, p.counterCells,
              SeatCounterCells(t->players, TableCapacity(*game, *t)));
    p.Type->SetVisible(t->type == 0);
    p.Key->SetVisible(t->locked != 0);
    SetCaption(p.Name, t->name);
    const auto [line, line1] = TableStatusLines(*game, *t);
    SetCaption(p.Status, line);
    SetCaption(p.Status_1, line1);
}

}  // namespace

void ClearRoomPanels(TForm1& form) {
    RoomViewState& room = RoomView(form);
    const int first = room.page * kTablesPerPage;
    const int count = std::min(first + kTablesPerPage, kTableCount) - first;
    for (int k = 1; k <= kTablesPerPage; ++k) {
        RoomPanel& p = room.panels[size_t(k - 1)];
        ShowPanel(form, p, first + k, nullptr, nullptr);
        p.Room->SetVisible(room.shown && k <= count);
    }
}

void ShowRoomPage(TForm1& form) {
    RoomViewState& room = RoomView(form);
    Skin& skin = form.skin();
    for (int b : {kPrevPageButton, kNextPageButton})
        if (const TfcImager* face = skin.GetLobbyButton(b); face && ButtonTagFrame(face->Tag) != 0)
            skin.SetButtonFrame(skin.HotCount() + b, 0);
    skin.SetLobbyButtonEnabled(kPrevPageButton, room.page != 0);
    skin.SetLobbyButtonEnabled(kNextPageButton, (room.page + 1) * kTablesPerPage < kTableCount);
    const sGameTypeData* game = ShownGame(form);
    const int first = room.page * kTablesPerPage;
    const int count = std::min(first + kTablesPerPage, kTableCount) - first;
    for (int k = 0; k < kTablesPerPage; ++k) {
        RoomPanel& p = room.panels[size_t(k)];
        const sTableState* t = k < count ? &form.records.tables[size_t(first + k)] : nullptr;
        ShowPanel(form, p, first + k + 1, game && t && !t->Free() ? t : nullptr, game);
        p.Room->SetVisible(room.shown && k < count);
    }
}

void ShowStaleRoomPage(TForm1& form) {
    // Part, not RoomView: a tick without a table list makes no panels.
    RoomViewState& room = form.room();
    if (!room.pageStale) return;
    room.pageStale = false;
    ShowRoomPage(form);
}

std::vector<int> DrawSeatCounter(TForm1& form, TfcImager* image, int players, int capacity) {
    std::vector<int> cells = SeatCounterCells(players, capacity);
    DrawCells(RoomView(form).digitStrip, image, cells);
    image->SetVisible(true);
    return cells;
}

void Room1DblClick(TForm1& form, QWidget* sender) {
    RoomViewState& room = RoomView(form);
    for (size_t k = 0; k < room.panels.size(); ++k) {
        const RoomPanel& p = room.panels[k];
        for (QWidget* w = sender; w; w = w->parentWidget())
            if (w == p.Room) return OnRoomPanelDoubleClick(form, int(k));
    }
}

void OnRoomPanelDoubleClick(TForm1& form, int panel) {
    if (panel < 0 || panel >= kTablesPerPage) return;
    const int table = RoomView(form).page * kTablesPerPage + panel;
    if (!form.records.tables[size_t(table)].Free())
        JoinListedTable(form, table);
    else
        OpenCreateRoomDialog(form);
}

void JoinListedTable(TForm1& form, int table) {
    if (table < 0 || table >= kTableCount) return;
    const sTableState& t = form.records.tables[size_t(table)];
    const sGameTypeData* game = ShownGame(form);
    if (t.Free() || !game || t.Full(game->maxPlayers)) return;
    sTableRequest& r = form.records.request;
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
    if (t.locked == 0) return form.launcher().JoinGame();
    form.dialogs().PasswordDialog().Show();
}

void RoomDialogClosed(TForm1& form) {
    form.records.flags &= ~kFlagRoomDialogOpen;
}

// ---- Seams of the lobby window ----------------------------------------------

void TForm1::OnTableList(const TableList& list) {
    RoomViewState& room = RoomView(*this);
    if (!AcceptTableList(LobbyCatalogue(), records.lobbyKind, room.shown, records.request.game,
                         list.game))
        return;
    records.tables = list.tables;
    if (records.lobbyKind == LobbyKind::Standard) {
        room.pageStale = true;
        return;
    }
    const sGameTypeData* game = LobbyCatalogue().Row(list.game);
    const auto counts = CountTablesByLevel(list, game ? game->maxPlayers : 0);
    Skin& skin = *skin_;
    room.hints.resize(size_t(std::max(0, skin.HotCount())));
    if (records.lobbyKind == LobbyKind::Vip) return;
    for (int k = 0; k < skin.HotCount(); ++k) {
        if (skin_->HotGame(k) != list.game) continue;
        const LevelCount c = CountForLevel(counts, skin.HotParam(k));
        room.hints[size_t(k)] = {HintText(c, GetClientMessage(35), GetClientMessage(36),
                                          GetClientMessage(37), GetClientMessage(38)),
                                 1};
    }
}

void TForm1::ShowHotButtonPage() {
    Skin& skin = *skin_;
    const int count = skin.HotCount();
    if (skin.SlotsPerPage <= 0) return;  // no pages: the buttons stay where the skin put them
    const int first = skin.CurrentPage * skin.SlotsPerPage;
    const int last = std::min(first + skin.SlotsPerPage, count);
    for (int i = 0; i < count; ++i) skin.SetHotButtonVisible(i, false);
    for (int j = 0; first + j < last; ++j) {
        if (size_t(j) >= skin.Slots.size()) break;
        TfcImager* b = skin.GetHotButton(first + j);
        if (!b) continue;
        b->move(skin.Slots[size_t(j)]);
        skin.SetHotButtonVisible(first + j, true);
    }
}
