// Skin buttons: a face showing one frame of a hidden strip, and dragging
// the window by its background.
#include <QRect>
#include <algorithm>
#include <cstdio>

#include "Skin.h"
#include "vcl/IniFile.h"

namespace {

// Expands one integer into a short name; snprintf cuts a result longer than 63 characters instead
// of running past the buffer.
std::string Format(const char* fmt, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

}  // namespace

// Reads HotButton_0, HotButton_1 and so on until a section has no GameNo or has 0 there, so a gap
// in the numbering ends the list. It must fill buttons_ before LoadLobbyButtons does, because hot
// buttons are found at indexes 0 to hotCount_ - 1.
void Skin::LoadHotButtons() {
    const TIniFile ini(files_.skinFile);
    std::vector<int> params;
    // The list holds kMaxHotButtons; sections past it are not read.
    for (int n = 0; n < kMaxHotButtons; ++n) {
        const std::string section = "HotButton_" + std::to_string(n);
        const int id = ini.ReadInteger(section, "GameNo", 0);
        if (id == 0) break;
        const int left = ReadScreenInt(ini, section, "Left", 0);
        const int top = ReadScreenInt(ini, section, "Top", 0);
        const int param = ini.ReadInteger(section, "Param", 0);
        const bool visible = ini.ReadInteger(section, "Visible", 1) != 0;
        // GameNo 7 with Param 0 gives Button_07.src; with Param 2 it gives Button_07_2.src.
        std::string name = Format("Button_%02d", id);
        name += param != 0 ? Format("_%d.src", param) : std::string(".src");
        CreateSkinButton(window_, name, true, 3, visible, top, left, id);
        params.push_back(param);
    }
    hotCount_ = int(params.size());
    hotParams_ = std::move(params);
}

// A missing section still makes a button, hidden by the default of Visible. That keeps lobby
// button n at index hotCount_ + n, which GetLobbyButton relies on.
void Skin::LoadLobbyButtons() {
    const TIniFile ini(files_.skinFile);
    for (int n = 0; n < kLobbyButtonCount; ++n) {
        const std::string section = "LobbyButton_" + std::to_string(n);
        const int left = ReadScreenInt(ini, section, "Left", 0);
        const int top = ReadScreenInt(ini, section, "Top", 0);
        const bool visible = ini.ReadInteger(section, "Visible", 0) != 0;
        const int frames = ini.ReadInteger(section, "ImageMax", 3);
        const bool trans = ini.ReadInteger(section, "Trans", 1) != 0;
        CreateSkinButton(window_, Format("LobbyButton_%02d.src", n), trans, frames, visible, top,
                         left, n);
    }
}

// Builds a pair of widgets: a hidden strip holding the frames side by side and a face onto which
// one frame is copied. Both are appended at the same index, and that shared index is how a face
// finds its strip later.
TfcImager* Skin::CreateSkinButton(QWidget* parent, std::string_view picture, bool transparent,
                                  int frames, bool visible, int top, int left, int identifier) {
    auto* strip = new TfcImager(parent);
    if (FindPicture(picture).empty())
        LoadPicture(strip->Picture(), "LobbyButton_00.src");
    else
        LoadPicture(strip->Picture(), picture);
    frames = FrameCount(frames, strip->Picture().Width());
    // With 3 frames, a strip 300 pixels wide gives a face 100 wide; integer division leaves out
    // leftover columns.
    const int w = strip->Picture().Width() / frames;
    const int h = strip->Picture().Height();
    strip->resize(w, h);
    strip->hide();

    auto* face = new TfcImager(parent);
    face->Picture().SetSize(w, h);
    face->resize(w, h);
    // The size of strips_ before the append below is the index this pair will get.
    face->Tag = MakeButtonTag(identifier, 0, int(strips_.size()));
    face->move(left, top);
    face->OnMouseMove = [this](QWidget* s, TShiftState sh, int x, int y) {
        fcImager1MouseMove(s, sh, x, y);
    };
    face->OnMouseDown = [this](QWidget* s, TMouseButton b, TShiftState sh, int x, int y) {
        fcImager1MouseDown(s, b, sh, x, y);
    };
    face->OnMouseUp = [this](QWidget* s, TMouseButton b, TShiftState sh, int x, int y) {
        listener_.fcImager1MouseUp(s, b, sh, x, y);
    };
    face->SetHandCursor();

    // Needs the face's size and Tag set first: DrawButtonFrame takes the frame width from the face
    // and carries the id and index over from the old Tag.
    DrawButtonFrame(face, strip, 0);
    face->Picture().TransparentColor = clLime;
    face->Picture().Transparent = transparent;
    face->setVisible(visible);
    face->raise();

    buttons_.push_back(face);
    strips_.push_back(strip);
    return face;
}

void Skin::DrawButtonFrame(TfcImager* face, const TfcImager* strip, int frame) {
    // A disabled face keeps both its picture and the frame number in its Tag.
    if (!face || !strip || !face->isEnabled()) return;
    const int w = face->width();
    const int h = face->height();
    // Past the strip's last frame the copy reads pure green: the face shows nothing.
    face->Picture().CopyRect(QRect(0, 0, w, h), strip->Picture(), QRect(frame * w, 0, w, h));
    // Only the frame part changes. The Tag is where ResetButtonFrames and the mouse handlers look
    // up which frame is showing.
    face->Tag = MakeButtonTag(ButtonTagId(face->Tag), frame, ButtonTagIndex(face->Tag));
    face->Invalidate();
}

void Skin::SetButtonFrame(int index, int frame) {
    if (index < 0 || index >= int(buttons_.size())) return;
    DrawButtonFrame(buttons_[size_t(index)], strips_[size_t(index)], frame);
}

void Skin::ResetButtonFrames() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (ButtonTagFrame(buttons_[i]->Tag) == 0) continue;
        DrawButtonFrame(buttons_[i], strips_[i], 0);
        if (int(i) < hotCount_) listener_.SetHintShown(int(i), false);
    }
}

// The Tag alone proves nothing, since other imagers carry Tags of their own; the sender must also
// be the very face stored at that index. Otherwise the result is -1.
int Skin::IndexOf(QWidget* sender) const {
    const auto* face = qobject_cast<TfcImager*>(sender);
    if (!face) return -1;
    const int i = ButtonTagIndex(face->Tag);
    return i < int(buttons_.size()) && buttons_[size_t(i)] == face ? i : -1;
}

void Skin::fcImager1MouseMove(QWidget* sender, TShiftState, int x, int y) {
    const int i = IndexOf(sender);
    if (i < 0) return;
    TfcImager* face = buttons_[size_t(i)];
    // Green pixels are the see-through part of the face, so the pointer over them does not count
    // as being on the button.
    if (face->Picture().Pixel(x, y) == clLime) return;
    ResetButtonFrames();
    listener_.ResetBoardHighlights();
    // The reset has already put enabled faces back to frame 0, so a frame other than 0 here
    // belongs to a disabled face, which must not light up or show its hint.
    if (ButtonTagFrame(face->Tag) != 0) return;
    DrawButtonFrame(face, strips_[size_t(i)], 1);
    if (i < hotCount_) listener_.SetHintShown(i, true);
}

// Frame 2 stays until a reset or another draw replaces it; the release itself goes to the
// listener.
void Skin::fcImager1MouseDown(QWidget* sender, TMouseButton, TShiftState, int, int) {
    const int i = IndexOf(sender);
    if (i >= 0) DrawButtonFrame(buttons_[size_t(i)], strips_[size_t(i)], 2);
}

TfcImager* Skin::GetHotButton(int n) const {
    return n >= 0 && n < hotCount_ ? buttons_[size_t(n)] : nullptr;
}

// Lobby buttons follow the hot ones: with 5 hot buttons, lobby button 2 is at index 7. A negative
// n is refused because it could otherwise land on a hot button.
TfcImager* Skin::GetLobbyButton(int n) const {
    const int i = hotCount_ + n;
    return n >= 0 && i < int(buttons_.size()) ? buttons_[size_t(i)] : nullptr;
}

void Skin::SetLobbyButtonEnabled(int n, bool on) {
    if (auto* b = GetLobbyButton(n)) b->setEnabled(on);
}

bool Skin::IsLobbyButtonVisible(int n) const {
    const auto* b = GetLobbyButton(n);
    // isVisibleTo gives the button's own state even while the window is not yet shown, where
    // isVisible would be false.
    return b && b->isVisibleTo(b->parentWidget());
}

void Skin::SetLobbyButtonVisible(int n, bool on) {
    if (auto* b = GetLobbyButton(n)) b->setVisible(on);
}

// With 8 slots and 20 buttons, page 1 shows buttons 8 to 15 and page 2 shows 16 to 19 in the first
// four slots. Hiding all of them first clears the previous page.
void Skin::ShowHotButtonPage() {
    const int count = HotCount();
    if (SlotsPerPage <= 0) return;  // no pages: the buttons stay where the skin put them
    const int first = CurrentPage * SlotsPerPage;
    const int last = std::min(first + SlotsPerPage, count);
    for (int i = 0; i < count; ++i) SetHotButtonVisible(i, false);
    for (int j = 0; first + j < last; ++j) {
        if (size_t(j) >= Slots.size()) break;
        TfcImager* b = GetHotButton(first + j);
        if (!b) continue;
        b->move(Slots[size_t(j)]);
        SetHotButtonVisible(first + j, true);
    }
}

void Skin::SetHotButtonVisible(int n, bool on) {
    if (auto* b = GetHotButton(n)) b->setVisible(on);
}

bool Skin::IsHotButtonVisible(int n) const {
    const auto* b = GetHotButton(n);
    return b && b->isVisibleTo(b->parentWidget());
}

int Skin::HotGame(int index) const {
    const TfcImager* b = GetHotButton(index);
    return b ? ButtonTagId(b->Tag) : -1;
}

// Params are stored in the same order as the hot buttons; an index out of range gives 0, while
// HotGame gives -1.
int Skin::HotParam(int index) const {
    return index >= 0 && index < hotCount_ ? hotParams_[size_t(index)] : 0;
}

void Skin::BGImageMouseDown(QWidget*, TMouseButton, TShiftState, int x, int y) {
    // A second button pressed during a drag must not move the grab point.
    if (FullSize || dragging_) return;
    grabX_ = x;
    grabY_ = y;
    dragging_ = true;
}

void Skin::BGImageMouseMove(QWidget*, TShiftState, int x, int y) {
    ResetButtonFrames();
    listener_.ResetBoardHighlights();
    DragWindowStep(x, y);
}

void Skin::BGImageMouseUp(QWidget*, TMouseButton, TShiftState, int x, int y) {
    // The last step has to come before dragging_ is cleared, or DragWindowStep would ignore it.
    DragWindowStep(x, y);
    dragging_ = false;
}

// The coordinates are relative to the background, which travels with the window. Grabbed at x 10
// with the pointer now at 14, the window moves 4 to the right and the grabbed point is under the
// pointer again.
void Skin::DragWindowStep(int x, int y) {
    if (!dragging_ || !window_) return;
    window_->move(window_->x() + x - grabX_, window_->y() + y - grabY_);
}
