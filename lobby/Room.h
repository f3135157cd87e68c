// The room view of the lobby window: the tables of one game in four pages of
// six panels (Room1..Room6), the 15009 request and the 15013 answer, the
// double-click on a panel, the hot-button pages and the service window
// opener. The panels are made on first use and found by their names.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Main.h"
#include "RoomRules.h"
#include "vcl/Graphics.h"

class TfcImager;
class TfcLabel;
class TfcPanel;

// The controls of one table panel.
struct RoomPanel {
    TfcPanel* Room = nullptr;
    TfcImager* RoomImage = nullptr;
    TfcLabel* Name = nullptr;
    TfcImager* RoomNo = nullptr;
    TfcImager* Counter = nullptr;
    TfcImager* Type = nullptr;
    TfcImager* Key = nullptr;
    TfcLabel* Status = nullptr;
    TfcLabel* Status_1 = nullptr;
    // The digit-strip cells last drawn into RoomNo and Counter.
    std::vector<int> roomNoCells;
    std::vector<int> counterCells;
};

// The hint label of a hot button: its text and Tag (shown when non-zero).
struct HotHint {
    std::string text;
    int tag = 0;
};

struct RoomViewState {
    bool shown = false;
    int page = 0;  // 0..3
    TfcImager* GameTypeImage = nullptr;
    std::array<RoomPanel, kTablesPerPage> panels{};
    TBitmap digitStrip;          // "RoomNumber.src": ten digits and the separator
    std::vector<HotHint> hints;  // one per hot button, in list order
    bool pageStale = false;      // a table list came in: redraw at the tick's end

};

// Where the controls of a table panel go on a panel of that size: the
// background fills it, the name and the digit row stand at the top, the two
// status lines at the bottom; the type and lock marks get a row of their own
// when the panel is high enough, else they close the name's row.
struct RoomPanelPlaces {
    QRect image, name, type, key, status, status1;
    QPoint roomNo, counter;
};
RoomPanelPlaces PlaceRoomPanel(QSize panel);

// The room view's state with its panels made.
RoomViewState& RoomView(TForm1& form);

// A game of a hall as its game button offers it.
struct RoomEntry {
    int game = 0;
    int param = 0;
    std::filesystem::path titlePicture;  // LobbyTitle, when not empty
    std::filesystem::path roomPicture;   // RoomImage1..6, when not empty
};

// The release on a game button (GameTypeBtn1MouseUp once the hall has found
// the entry of the button).
void OpenGameButton(TForm1& form, const RoomEntry& entry);
void OpenRoomView(TForm1& form, const RoomEntry& entry);
void RequestTableList(TForm1& form);
void ShowRoomView(TForm1& form, bool visible);
void ClearRoomPanels(TForm1& form);
void ShowRoomPage(TForm1& form);
// The page once, however many table lists the tick brought.
void ShowStaleRoomPage(TForm1& form);
// Draws the counter cells into image from the digit strip (when there is
// one) and shows it; returns the cells.
std::vector<int> DrawSeatCounter(TForm1& form, TfcImager* image, int players, int capacity);
void Room1DblClick(TForm1& form, QWidget* sender);  // panel by the sender's name
void OnRoomPanelDoubleClick(TForm1& form, int panel);
void JoinListedTable(TForm1& form, int table);
void RoomDialogClosed(TForm1& form);
