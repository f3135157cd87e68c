// Null-safe operations on the library's objects: an object the loader did
// not make (its settings named no file) is skipped by every operation. Named
// groups show, hide and draw several objects at once; a button set enables,
// shows and sets the look of several buttons.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <variant>
#include <vector>

#include "Vantrel.h"

namespace kit {

template <class T>
void Shown(T* o, bool on) {
    if (o) o->SetVisible(on);
}
template <class T>
bool Visible(T* o) {
    return o && o->GetVisible();
}
inline void Place(cSpriteBase* o, float x, float y) {
    if (o) o->SetPosition(x, y);
}
template <class T>
void Frame(T* o, int n) {
    if (o) o->SetIndexNo(n);
}
template <class T>
void Number(T* o, int v) {
    if (o) o->SetNumber(v);
}
template <class T>
void Render(T* o) {
    if (o) o->Render();
}
inline void Enable(cButton* b, bool on) {
    if (b) b->SetEnable(on);
}
inline void Motion(cAnimate* a, int m) {
    if (a) a->SetMotionNo(m);
}
inline void Play(cAnimate* a) {
    if (a) a->Play();
}
inline void Stop(cAnimate* a) {
    if (a) a->Stop();
}
inline int MotionOf(cAnimate* a) {
    return a ? a->GetMotionNo() : 0;
}
// 0 once the motion has finished; an absent animation counts as finished.
inline int Status(cAnimate* a) {
    return a ? a->GetStatus() : 0;
}
// Whether a picture was loaded: a file that is missing or cannot be read
// gives the library's empty picture (0 x 0).
inline bool Present(cImage* o) {
    return o && o->GetWidth() > 0 && o->GetHeight() > 0;
}
inline void Cut(cImage* o, int x, int y, int w, int h) {
    if (o) o->SetSplite(x, y, w, h);
}

// Any drawable object of the library.
using AnySprite = std::variant<cSpriteBase*, cAnimate*, cNumberImage*, cFloatNumber*>;

// Objects shown, hidden and drawn together, in the order given.
class SpriteGroup {
public:
    SpriteGroup() = default;
    SpriteGroup(std::initializer_list<AnySprite> members) : members_(members) {}
    template <class T, std::size_t N>
    void Add(const std::array<T*, N>& list) {
        for (T* o : list) Add(o);
    }
    void Add(AnySprite o) { members_.push_back(o); }

    void Show(bool on) const {
        for (const auto& m : members_) std::visit([on](auto* o) { Shown(o, on); }, m);
    }
    void Draw() const {
        for (const auto& m : members_) std::visit([](auto* o) { kit::Render(o); }, m);
    }
    // True when any present member shows.
    bool AnyVisible() const {
        for (const auto& m : members_)
            if (std::visit([](auto* o) { return Visible(o); }, m)) return true;
        return false;
    }
    std::size_t size() const { return members_.size(); }

private:
    std::vector<AnySprite> members_;
};

// Buttons set alike: usable or not, shown or not, one look (cell).
class ButtonSet {
public:
    ButtonSet() = default;
    ButtonSet(std::initializer_list<cButton*> buttons) : buttons_(buttons) {}

    void Enable(bool on) const {
        for (auto* b : buttons_) kit::Enable(b, on);
    }
    void Show(bool on) const {
        for (auto* b : buttons_) Shown(b, on);
    }
    void Look(int cell) const {
        for (auto* b : buttons_) Frame(b, cell);
    }
    // Usable with the normal look, or unusable with the given look.
    void Arm(bool on, int offCell) const {
        Enable(on);
        Look(on ? 0 : offCell);
    }
    const std::vector<cButton*>& buttons() const { return buttons_; }

private:
    std::vector<cButton*> buttons_;
};

}  // namespace kit
