// The room view of the lobby window: the tables of one game in four pages of
// six panels (Room1..Room6), the 15009 request and the 15013 answer, the
// release on a hall's game button and the double-click on a panel. The
// window's hot-button pages are drawn in Room.cpp as well.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "HintTextSource.h"
#include "RoomRules.h"
#include "vcl/Graphics.h"

class QWidget;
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

// Where the controls of a table panel go on a panel of that size: the
// background fills it, the name and the digit row stand at the top, the two
// status lines at the bottom; the type and lock marks get a row of their own
// when the panel is high enough, else they close the name's row.
struct RoomPanelPlaces {
    QRect image, name, type, key, status, status1;
    QPoint roomNo, counter;
};
RoomPanelPlaces PlaceRoomPanel(QSize panel);

// A game of a hall as its game button offers it.
struct RoomEntry {
    int game = 0;
    int param = 0;
    std::filesystem::path titlePicture;  // LobbyTitle, when not empty
    std::filesystem::path roomPicture;   // RoomImage1..6, when not empty
};

class LobbySender;
class RoomHost;
class Skin;
class cGameLauncher;
struct LobbyRecords;

// The room view: its panels are made on first use, on the window, and found
// there by their names as well. It holds the hot buttons' hint texts the
// hint panels read.
class RoomView final : public HintTextSource {
public:
    RoomView(QWidget& window, LobbyRecords& records, Skin& skin, LobbySender& sender,
             cGameLauncher& launcher, RoomHost& host);
    RoomView(const RoomView&) = delete;
    RoomView& operator=(const RoomView&) = delete;

    // The release on a game button (GameTypeBtn1MouseUp once the hall has
    // found the entry of the button).
    void OpenGameButton(const RoomEntry& entry);
    void OpenRoomView(const RoomEntry& entry);
    void RequestTableList();
    void ShowRoomView(bool visible);
    void ClearRoomPanels();
    void ShowRoomPage();
    // The page once, however many table lists the tick brought.
    void ShowStaleRoomPage();
    // Draws the counter cells into image from the digit strip (when there is
    // one) and shows it; returns the cells.
    std::vector<int> DrawSeatCounter(TfcImager* image, int players, int capacity);
    void Room1DblClick(QWidget* sender);  // the panel the sender sits on
    void OnRoomPanelDoubleClick(int panel);
    void JoinListedTable(int table);
    void RoomDialogClosed();
    // 15013: the tables of the shown game, or the hot buttons' hint counts.
    void OnTableList(const TableList& list);
    // Halls mode: "TypePanel.src" in GameTypeImage at its place; panel k on
    // the cell of game button k; the digit strip and the marks of the skin.
    void PlaceTypePanel(QPoint at);
    void PlacePanel(int k, const QRect& cell);
    void UseHallsPictures();
    const HotHint* HotButtonHint(int index) const override;

    TfcImager* GameTypeImage();
    const std::array<RoomPanel, kTablesPerPage>& Panels();

    bool shown = false;
    int page = 0;  // 0..3
    // One per hot button, in list order; written by the table lists, read
    // by the hint panels.
    std::vector<HotHint> hints;

private:
    void MakePanels();
    void EnsurePanels() {
        if (!gameTypeImage_) MakePanels();
    }
    void ShowPanel(RoomPanel& p, int number, const sTableState* t, const sGameTypeData* game);
    const sGameTypeData* ShownGame() const;

    QWidget& window_;
    LobbyRecords& records_;
    Skin& skin_;
    LobbySender& sender_;
    cGameLauncher& launcher_;
    RoomHost& host_;
    TfcImager* gameTypeImage_ = nullptr;
    std::array<RoomPanel, kTablesPerPage> panels_{};
    TBitmap digitStrip_;      // "RoomNumber.src": ten digits and the separator
    bool pageStale_ = false;  // a table list came in: redraw at the tick's end
};
