// Null-safe operations on the library's objects: an object the loader did
// not make is skipped by every operation.
#pragma once

#include "Vantrel.h"

namespace media {

template <class T>
void Shown(T* o, bool on) {
    if (o) o->SetVisible(on);
}
template <class T>
bool Visible(T* o) {
    return o && o->GetVisible();
}
inline void Place(cImage* o, float x, float y) {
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
inline int MotionOf(cAnimate* a) { return a ? a->GetMotionNo() : 0; }
// 0 once the motion has finished; an absent animation counts as finished.
inline int Status(cAnimate* a) { return a ? a->GetStatus() : 0; }
inline void Cut(cImage* o, int x, int y, int w, int h) {
    if (o) o->SetSplite(x, y, w, h);
}

}  // namespace media
