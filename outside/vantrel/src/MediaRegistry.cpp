// The media registry: folders, shared pictures, the objects the load calls
// made, and the buttons under the cursor.
#include <cstdio>

#include "FilePath.h"
#include "Internal.h"
#include "win/Paths.h"

namespace vantrel {

MediaRegistry::MediaRegistry(cVantrel::Impl& d) : d_(d) {
    ResetFolders();
}
MediaRegistry::~MediaRegistry() = default;

void MediaRegistry::SetGame(int game) {
    game_ = game;
    ResetFolders();
}

// Run again by SetGame, since the source folder depends on the game number. A test source path
// wins over the number, and while game_ is still -1 the source folder is the program folder
// itself.
void MediaRegistry::ResetFolders() {
    const std::string& testProgram = TestProgramFolder();
    program_ = testProgram.empty() ? win::ProgramFolder() : std::filesystem::path(testProgram);
    if (!TestSourcePath().empty()) {
        sourcePath_ = TestSourcePath();
    } else if (game_ >= 0) {
        char name[16];
        // Number 7 gives Game007. The width is a minimum, so larger numbers grow the name;
        // 2147483647 makes fourteen characters and a terminator, which still fit.
        std::snprintf(name, sizeof name, "Game%03d", game_);
        sourcePath_ = (program_ / name).string();
    } else {
        sourcePath_ = program_.string();
    }
}

std::filesystem::path MediaRegistry::Find(const char* file) const {
    return FindFile(file ? file : "", sourcePath_, program_);
}

// The new texture is not entered in textures_, so each call makes one of its own; Picture enters
// those it wants shared.
std::shared_ptr<cTexture::Data> MediaRegistry::Adopt(vantrel::Picture picture) {
    auto tex = std::make_shared<cTexture::Data>();
    tex->Set(std::move(picture));
    tex->owner = &d_;
    return tex;
}

// The map holds weak pointers, so it keeps no picture alive: once the last user lets go, the entry
// expires and the next load replaces it. The colour key is part of the map key because one file
// under two keys gives different pixels.
std::shared_ptr<cTexture::Data> MediaRegistry::Picture(const char* file, uint32_t colorKey) {
    const auto path = Find(file);
    const std::string key = path.string() + "|" + std::to_string(colorKey);
    if (auto it = textures_.find(key); it != textures_.end())
        if (auto tex = it->second.lock()) return tex;
    std::shared_ptr<cTexture::Data> tex;
    // The size is read here so that the texture knows it at once, while Decode reads the pixels
    // later.
    if (int w = 0, h = 0; PictureFileSize(path, w, h)) {
        tex = Empty();
        tex->Defer(path, colorKey, w, h);
    } else {
        // A file whose header tells no size is decoded at once, and one that
        // cannot be read is an empty picture.
        auto pic = LoadPictureFile(path, colorKey);
        if (pic.width == 0) {
            Debug(path.string() + " is not exists !!");
            // The empty picture is not stored under the key, so a later load of the same name
            // tries the file again.
            return Empty();
        }
        tex = Adopt(std::move(pic));
    }
    textures_[key] = tex;
    return tex;
}

}  // namespace vantrel

void cTexture::Data::Decode() {
    const std::filesystem::path file = std::move(file_);
    // A moved-from path has no specified value, so it is cleared to be surely empty.
    file_.clear();
    picture_ = vantrel::LoadPictureFile(file, colorKey_);
    if (picture_.width == 0) vantrel::Debug(file.string() + " is not exists !!");
}

namespace vantrel {

// images_ owns the object and buttons_ holds a second, plain pointer to it. Buttons are appended
// in load order, which ButtonAt and DrawUndrawnButtons rely on.
cImage* MediaRegistry::AddImage(std::shared_ptr<cTexture::Data> tex, bool button) {
    auto* st = new cImage::State;
    st->owner = &d_;
    st->tex = std::move(tex);
    st->isButton = button;
    cImage* img = button ? new cButton(st) : new cImage(st);
    images_.emplace_back(img);
    if (button) buttons_.push_back(static_cast<cButton*>(img));
    return img;
}

cImage* MediaRegistry::Keep(std::unique_ptr<cImage> image) {
    images_.push_back(std::move(image));
    return images_.back().get();
}
cAnimate* MediaRegistry::Keep(cAnimate* a) {
    animations_.emplace_back(a);
    return a;
}
cNumberImage* MediaRegistry::Keep(cNumberImage* n) {
    numbers_.emplace_back(n);
    return n;
}
cFloatNumber* MediaRegistry::Keep(cFloatNumber* n) {
    floats_.emplace_back(n);
    return n;
}

// ---- buttons ----

void MediaRegistry::ShowButtons(bool show) {
    buttonsShown_ = show;
    // Resetting here keeps a press begun before the hiding from ending as a click after the
    // buttons are shown again.
    if (!show)
        for (cButton* b : buttons_) Reset(b);
}

cButton* MediaRegistry::ButtonAt(int x, int y) const {
    if (!buttonsShown_) return nullptr;
    // The last loaded lies on top.
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        const auto* s = (*it)->m_State;
        if (!s->visible || !s->enabled || s->tex->Width() == 0) continue;
        const Rect r = s->ScreenRect();
        // The right and bottom edges lie outside: a button at x 100 with width 64 is hit from 100
        // to 163. The whole rectangle counts, see-through pixels too.
        if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return *it;
    }
    return nullptr;
}

// Stores the position as well, because Down and Up take none and test the last one stored. At most
// one button hovers; over empty ground all are cleared.
void MediaRegistry::Move(int x, int y) {
    Mouse(x, y);
    cButton* over = ButtonAt(x, y);
    for (cButton* b : buttons_) b->m_State->hover = (b == over);
}

cButton* MediaRegistry::Down() {
    cButton* b = ButtonAt(mouseX_, mouseY_);
    // A press still pending from an earlier Down is dropped, so one button at most is held.
    if (pressed_) pressed_->m_State->pressed = false;
    pressed_ = b;
    if (b) b->m_State->pressed = true, b->m_State->hover = true;
    return b;
}

// The press is forgotten whether or not it was a click. Pressing one button, sliding to another
// and releasing there returns null.
cButton* MediaRegistry::Up() {
    cButton* b = ButtonAt(mouseX_, mouseY_);
    cButton* was = pressed_;
    if (was) was->m_State->pressed = false;
    pressed_ = nullptr;
    // A click: released over the button it was pressed on.
    return b && b == was ? b : nullptr;
}

void MediaRegistry::Reset(cButton* b) {
    b->m_State->hover = b->m_State->pressed = false;
    if (pressed_ == b) pressed_ = nullptr;
}

// Goes in load order, so the last loaded is painted last and lies on top, as ButtonAt assumes.
// Disabled buttons are drawn too, though they cannot be hit.
void MediaRegistry::DrawUndrawnButtons(uint64_t frame) {
    if (!buttonsShown_) return;
    for (cButton* b : buttons_)
        if (b->m_State->visible && b->m_State->renderedFrame != frame) b->Render();
}

}  // namespace vantrel
