/*
 * Builds the game boards from the skin's settings file and turns mouse events over them into game
 * requests. Load creates a panel, a list and a title picture per board, tags panel and titles with
 * the board's index and lets PlaceBoards position them. Moving over a panel opens its board and
 * closes the others; moving over the titles puts the one shared highlight on a row. The highlight
 * holds the selection: its Tag is the row and highlightBoard_ the board, and the release handler
 * asks for the game found there.
 */
#include "Board.h"

#include <QRect>
#include <algorithm>
#include <cstdio>
#include <string>

#include "Catalogue.h"
#include "Skin.h"
#include "vcl/IniFile.h"

namespace {

// Text beyond 63 characters is cut. A format with one placeholder simply ignores b.
std::string Format(const char* fmt, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// The highlight weight is about 0.47 as a fraction, while the list weight is on the 0 to 255 scale
// that BlendWithBackground divides: 128 gives about 0.5.
constexpr double kHighlightWeight = 120.0 / 255.0;
constexpr int kListWeight = 128;

}  // namespace

BoardPanels::BoardPanels(QWidget& window, Skin& skin, std::filesystem::path skinFile,
                         GameRequester& requester)
    : window_(window), skin_(skin), skinFile_(std::move(skinFile)), requester_(requester) {}

BoardPanels::~BoardPanels() = default;

// A missing or negative Mode leaves the window without boards. Mode 1 uses two-frame panel strips
// and mixes the lists with the background; other modes use plain panel pictures and a pre-mixed
// highlight.
void BoardPanels::Load() {
    QWidget* window = &window_;
    Skin& skin = skin_;
    const TIniFile ini(skinFile_);
    mode_ = ini.ReadInteger("Panel", "Mode", -1);
    if (mode_ < 0) return;

    TBitmap cap;
    // The cap is optional: without it the height is 0 and the sums below still hold. The row
    // picture is required.
    if (!skin.FindPicture("Board_Cap.src").empty()) skin.LoadPicture(cap, "Board_Cap.src");
    capHeight_ = cap.Empty() ? 0 : cap.Height();
    TBitmap row;
    skin.LoadPicture(row, "Board.src");
    rowHeight_ = row.Height();

    int panelWidth = 0, panelHeight = 0;
    for (int n = 0;; ++n) {
        const std::string section = "Panel_" + std::to_string(n);
        // A board lists games of the catalogue: more rows than games only
        // ask for pictures and memory without end.
        const int rows = std::min(ini.ReadInteger(section, "Max", 0), kGameCount);
        // The first section without a usable Max ends the search, so Panel_2 is not read when
        // Panel_1 is absent.
        if (rows < 1) break;
        boards_.emplace_back();
        BoardRecord& b = boards_.back();
        b.rowCount = rows;
        b.panel = new TfcImager(window);
        b.panel->Tag = n;
        const std::string panelPicture = Format("Panel_%02d.src", n);
        if (mode_ == 1)
            LoadBoardStrip(n, panelPicture);
        else
            skin.LoadImagerPicture(b.panel, panelPicture);
        b.panel->OnMouseMove = [this](QWidget* s, TShiftState sh, int x, int y) {
            fcImagerPanelMouseMove(s, sh, x, y);
        };
        // The last panel's size is kept and used to place every board, so the panel pictures are
        // expected to be of one size.
        panelWidth = b.panel->Width();
        panelHeight = b.panel->Height();

        b.list = new TfcImager(window);
        TBitmap& list = b.list->Picture();
        // With rows of 20, a cap of 12 and five rows the list is 112 high, and row 2 is drawn at
        // 12 + 40 = 52.
        list.SetSize(row.Width(), rows * rowHeight_ + capHeight_);
        list.Fill(clLime);
        if (!cap.Empty()) list.Draw(0, 0, cap);
        for (int i = 0; i < rows; ++i) list.Draw(0, capHeight_ + i * rowHeight_, row);
        list.Transparent = true;
        b.list->SizeToPicture();

        b.titles = new TfcImager(window);
        TBitmap& titles = b.titles->Picture();
        // The titles leave the cap out, so a mouse y inside them divided by the row height is the
        // row number.
        titles.SetSize(list.Width(), list.Height() - capHeight_);
        titles.Fill(clLime);
        titles.Transparent = true;
        b.titles->SizeToPicture();
        b.titles->OnMouseMove = [this](QWidget* s, TShiftState sh, int x, int y) {
            fcImagerTitleMouseMove(s, sh, x, y);
        };
        b.titles->OnMouseUp = [this](QWidget* s, TMouseButton bt, TShiftState sh, int x, int y) {
            fcImager1TitleMouseUp(s, bt, sh, x, y);
        };
        b.titles->Tag = n;

        for (int i = 0; i < rows; ++i) {
            const int game = ini.ReadInteger(section, "GameNo_" + std::to_string(i), 0);
            const int param = ini.ReadInteger(section, "Param_" + std::to_string(i), 0);
            b.games.push_back(game);
            b.params.push_back(param);
            TBitmap title;
            // Game 7 with parameter 2 takes Title_07_2.src, with parameter 0 Title_07.src. A
            // missing key reads as 0, and both vectors get an entry per row, so one index serves
            // both.
            skin.LoadPicture(title, param != 0 ? Format("Title_%02d_%d.src", game, param)
                                               : Format("Title_%02d.src", game));
            titles.Draw(kBoardTitleInset, TitleTop(rowHeight_, title.Height(), i), title);
        }
    }

    highlight_ = new TfcImager(window);
    skin.LoadImagerPicture(highlight_, "BoardMask.src");
    if (mode_ != 1) {
        // The highlight is drawn over a row: pre-mixed with the row picture.
        TBitmap& h = highlight_->Picture();
        for (int y = 0; y < h.Height(); ++y)
            for (int x = 0; x < h.Width(); ++x) {
                const TColor own = h.Pixel(x, y);
                // Lime pixels stay as they are to remain see-through, and beyond the row picture
                // there is nothing to mix.
                if (own == clLime || x >= row.Width() || y >= row.Height()) continue;
                h.SetPixel(x, y, BlendColours(own, row.Pixel(x, y), kHighlightWeight));
            }
    }
    highlight_->hide();
    PlaceBoards(panelWidth, panelHeight);
}

// Boards past kMaxShownBoards are only hidden, not removed, so that indexes and Tags stay in step.
void BoardPanels::PlaceBoards(int panelWidth, int panelHeight) {
    const int shown = std::min<int>(int(boards_.size()), kMaxShownBoards);
    for (size_t n = 0; n < boards_.size(); ++n) {
        BoardRecord& b = boards_[n];
        b.list->hide();
        b.titles->hide();
        if (int(n) >= shown) {
            b.panel->hide();
            continue;
        }
        const BoardPlace p =
            PlaceBoard(int(n), shown, {window_.width(), window_.height()},
                       {panelWidth, panelHeight}, {b.list->width(), b.list->height()}, capHeight_);
        b.panel->move(p.panel.left, p.panel.top);
        b.list->move(p.list.left, p.list.top);
        // Kept in window coordinates; the highlight is placed from it later.
        b.rows = QPoint(p.rows.x, p.rows.y);
        b.titles->move(p.titles.left, p.titles.top);
        // The highlight was created after the titles and would lie over them. Raising the titles
        // keeps the text on top and the mouse events coming to them.
        b.titles->raise();
        // Only after the move, because the mixing reads the background at the list's final
        // position.
        if (mode_ == 1) BlendWithBackground(b.list, kListWeight);
    }
}

// The panel is half the strip's width: a strip of 300 gives a panel of 150, and frame 1 is copied
// from x = 150. The strip must be stored before DrawBoardFrame, which ignores boards without one.
void BoardPanels::LoadBoardStrip(int board, std::string_view picture) {
    auto strip = std::make_unique<TBitmap>();
    skin_.LoadPicture(*strip, picture);
    TfcImager* panel = boards_.at(size_t(board)).panel;
    panel->Picture().SetSize(strip->Width() / 2, strip->Height());
    panel->SizeToPicture();
    panel->setParent(&window_);
    panel->Picture().TransparentColor = clLime;
    panel->Picture().Transparent = true;
    if (strips_.size() <= size_t(board)) strips_.resize(size_t(board) + 1);
    strips_[size_t(board)] = std::move(strip);
    DrawBoardFrame(board, 0);
}

void BoardPanels::DrawBoardFrame(int board, int frame) {
    if (board < 0 || size_t(board) >= boards_.size() || size_t(board) >= strips_.size() ||
        !strips_[size_t(board)])
        return;
    TfcImager* panel = boards_[size_t(board)].panel;
    const int w = panel->Width(), h = panel->Height();
    panel->Picture().CopyRect(QRect(0, 0, w, h), *strips_[size_t(board)],
                              QRect(frame * w, 0, w, h));
    panel->Invalidate();
}

// Overwrites the picture, so a second call would mix it again. For an imager at (100, 400) its
// pixel (0, 0) is mixed with the background's (100, 400).
void BoardPanels::BlendWithBackground(TfcImager* imager, int a) {
    const double w = a / 255.0;
    const TBitmap& back = skin_.BGImage->Picture();
    TBitmap& own = imager->Picture();
    const int left = imager->x(), top = imager->y();
    for (int y = top; y < top + imager->height(); ++y)
        for (int x = left; x < left + imager->width(); ++x) {
            const TColor c = own.Pixel(x - left, y - top);
            // Past the background's edge there is nothing to mix with.
            if (c == clLime || x < 0 || y < 0 || x >= back.Width() || y >= back.Height()) continue;
            own.SetPixel(x - left, y - top, BlendColours(c, back.Pixel(x, y), w));
        }
    imager->Invalidate();
}

// Gives -1 for a sender that is no TfcControl or whose Tag is no board index.
int BoardPanels::BoardOf(QWidget* sender) const {
    const auto* c = qobject_cast<TfcControl*>(sender);
    return c && c->Tag >= 0 && size_t(c->Tag) < boards_.size() ? c->Tag : -1;
}

void BoardPanels::ResetBoardHighlights() {
    for (size_t n = 0; n < boards_.size(); ++n) {
        BoardRecord& b = boards_[n];
        if (!b.open) continue;
        b.open = false;
        b.list->hide();
        b.titles->hide();
        if (mode_ == 1) DrawBoardFrame(int(n), 0);
    }
    if (highlight_) highlight_->hide();
}

void BoardPanels::fcImagerPanelMouseMove(QWidget* sender, TShiftState, int, int) {
    const int n = BoardOf(sender);
    if (n < 0) return;
    BoardRecord& b = boards_[size_t(n)];
    if (b.open) {
        if (highlight_) highlight_->hide();
    } else {
        skin_.ResetButtonFrames();
        // Must come before open is set, or it would close this board again. This also keeps at
        // most one board open.
        ResetBoardHighlights();
        b.open = true;
        b.list->show();
        b.titles->show();
    }
    if (mode_ == 1) DrawBoardFrame(n, 1);
}

void BoardPanels::fcImagerTitleMouseMove(QWidget* sender, TShiftState, int, int y) {
    const int n = BoardOf(sender);
    if (n < 0 || !highlight_ || rowHeight_ <= 0) return;
    const BoardRecord& b = boards_[size_t(n)];
    // A press dragged off the titles keeps reporting moves: no row there.
    if (y < 0 || y / rowHeight_ >= b.rowCount) {
        highlight_->hide();
        return;
    }
    const int row = y / rowHeight_;
    // The row alone is not enough, as row 2 of another board has the same Tag.
    if (highlight_->isVisibleTo(&window_) && highlight_->Tag == row && highlightBoard_ == n) return;
    highlight_->Tag = row;
    highlightBoard_ = n;
    highlight_->move(b.list->x(), b.rows.y() + row * rowHeight_);
    highlight_->show();
}

// Takes the highlighted row, not the release position. A release off the rows asks for nothing,
// since the move there has hidden the highlight.
void BoardPanels::fcImager1TitleMouseUp(QWidget* sender, TMouseButton, TShiftState, int, int) {
    const int n = BoardOf(sender);
    if (n < 0 || !highlight_ || !highlight_->isVisibleTo(&window_) || highlightBoard_ != n) return;
    const BoardRecord& b = boards_[size_t(n)];
    const int row = highlight_->Tag;
    if (row < 0 || row >= b.rowCount) return;
    requester_.RequestGame(b.games[size_t(row)], b.params[size_t(row)]);
}
