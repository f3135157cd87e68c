/*
 * Replaces the screen by counters: starting an animation or a motion sets its frame to 0, Step
 * adds one per logic frame, and the Ended queries compare the frame with a fixed length. A caller
 * waiting for an end therefore gets there only while Step keeps being called. Sounds and seat
 * calls are merely tallied, and numbers outside the tables are ignored.
 */
#include "MahjongView.h"

namespace mahjong {

int PlainView::Length(TableAnim anim) {
    switch (anim) {
        case TableAnim::Dice:
            return 60;
        case TableAnim::FlowerFx:
            return 20;
        case TableAnim::Mark:
            return 10;
        case TableAnim::DrawnHand:
        case TableAnim::WinFlash:
            return 20;
        default:
            return 1;  // the waiting and finger animations loop; never waited for
    }
}

void PlainView::Step() {
    // A hidden animation keeps its last frame until it is played again.
    for (auto& a : anims_)
        if (a.visible) ++a.frame;
    for (auto& c : characters_) ++c.frame;
}

std::optional<std::pair<int, int>> PlainView::Place(const std::string& name) const {
    // The seat-draw targets: a row at the bottom for position 0, the others
    // left, top and right of the table.
    static const std::pair<int, int> targets[kSeats] = {
        {380, 420}, {200, 280}, {380, 140}, {560, 280}};
    const std::string prefix = "GetSeat\\Target0";
    // Exactly one character may follow the prefix: "GetSeat\Target02" gives k = 2 and the place
    // 380, 140.
    if (name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0) {
        const int k = name.back() - '0';
        if (k >= 0 && k < kSeats) return targets[k];
    }
    return std::nullopt;
}

void PlainView::PlaySound(int slot, bool) {
    if (slot >= 0 && slot < kSoundSlots) ++soundsPlayed[size_t(slot)];
}

void PlainView::SeatCall(int seat, int call) {
    if (seat >= 0 && seat < kSeats && call >= 0 && call < 16) ++calls[size_t(seat)][size_t(call)];
}

void PlainView::CharacterMotion(int seat, int motion) {
    if (seat < 0 || seat >= kSeats) return;
    characters_[size_t(seat)] = {motion, 0};
}

bool PlainView::CharacterIdle(int seat) const {
    // Step never returns a character to idle; the caller must ask for motion 1. An invalid seat
    // counts as idle, so nobody waits for it.
    return seat < 0 || seat >= kSeats || characters_[size_t(seat)].motion == 1;
}

int PlainView::CharacterFrame(int seat) const {
    return seat < 0 || seat >= kSeats ? 0 : characters_[size_t(seat)].frame;
}

bool PlainView::CharacterMotionEnded(int seat) const {
    return seat < 0 || seat >= kSeats || characters_[size_t(seat)].frame >= kActionFrames;
}

void PlainView::PlayAnimation(TableAnim anim, const std::string& motion) {
    anims_[size_t(anim)] = {true, 0, motion};
}

void PlainView::HideAnimation(TableAnim anim) {
    anims_[size_t(anim)].visible = false;
}

bool PlainView::AnimationVisible(TableAnim anim) const {
    return anims_[size_t(anim)].visible;
}

int PlainView::AnimationFrame(TableAnim anim) const {
    return anims_[size_t(anim)].frame;
}

bool PlainView::AnimationEnded(TableAnim anim) const {
    const auto& a = anims_[size_t(anim)];
    // Hidden counts as ended, so a wait on an animation never played does not hang.
    return !a.visible || a.frame >= Length(anim);
}

}  // namespace mahjong
