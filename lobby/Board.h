// The boards along the bottom edge of the lobby window: a panel picture per
// board that opens a list of games above it, one row per game with its
// title, a row highlight under the mouse and a game request on release.
#pragma once

#include <QPoint>
#include <filesystem>
#include <memory>
#include <vector>

#include "BoardPlace.h"
#include "GameRequester.h"
#include "fc/Imager.h"
#include "vcl/Graphics.h"

class Skin;

struct BoardRecord {
    TfcImager* panel = nullptr;
    TfcImager* list = nullptr;
    TfcImager* titles = nullptr;
    QPoint rows;  // top left of row 0, window coordinates
    std::vector<int> games;
    std::vector<int> params;
    int rowCount = 0;
    bool open = false;
};

class BoardPanels {
public:
    // The boards of skinFile (the ".dat" file) on window, drawn from skin; a
    // released row is asked of requester.
    BoardPanels(QWidget& window, Skin& skin, std::filesystem::path skinFile,
                GameRequester& requester);
    ~BoardPanels();
    BoardPanels(const BoardPanels&) = delete;
    BoardPanels& operator=(const BoardPanels&) = delete;

    // LoadBoards: builds the boards. EFOpenError when a required picture is
    // missing.
    void Load();
    void ResetBoardHighlights();

    // The mode 1 panel strip: two frames side by side, 0 closed, 1 open.
    void LoadBoardStrip(int board, std::string_view picture);
    void DrawBoardFrame(int board, int frame);
    // Mixes the imager's picture with the background behind it at a/255.
    void BlendWithBackground(TfcImager* imager, int a);

    void fcImagerPanelMouseMove(QWidget* sender, TShiftState shift, int x, int y);
    void fcImagerTitleMouseMove(QWidget* sender, TShiftState shift, int x, int y);
    void fcImager1TitleMouseUp(QWidget* sender, TMouseButton button, TShiftState shift, int x,
                               int y);

    int Mode() const { return mode_; }
    int RowHeight() const { return rowHeight_; }
    int CapHeight() const { return capHeight_; }
    const std::vector<BoardRecord>& Boards() const { return boards_; }
    TfcImager* Highlight() const { return highlight_; }
    int HighlightBoard() const { return highlightBoard_; }

private:
    int BoardOf(QWidget* sender) const;
    void PlaceBoards(int panelWidth, int panelHeight);

    QWidget& window_;
    Skin& skin_;
    const std::filesystem::path skinFile_;
    GameRequester& requester_;
    int mode_ = -1;
    int rowHeight_ = 0;
    int capHeight_ = 0;
    std::vector<BoardRecord> boards_;
    std::vector<std::unique_ptr<TBitmap>> strips_;  // mode 1, by board
    TfcImager* highlight_ = nullptr;
    int highlightBoard_ = -1;  // the board the highlight was last placed for
};
