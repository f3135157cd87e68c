// What the table machine asks of the screen: loading and drawing the table
// from its state, sounds, voices, character motions and the animations the
// table sequences wait for. PlainView stands in where no screen runs (the
// machine's tests, a missing media set): its animations run a fixed number
// of frames and it draws nothing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TableState.h"

namespace mahjong {

class MahjongView {
public:
    virtual ~MahjongView() = default;

    // Once, on the first logic frame: every table object. The view may fill
    // the places the machine keeps (timer number places, seat-draw tiles).
    virtual void LoadTable(TableState& state) { (void)state; }
    // Once a frame, the library's drawing slot.
    virtual void RenderFrame(const TableState& state) { (void)state; }
    // One logic frame has passed (animations that count frames step).
    virtual void Step() {}

    // A place of the layout by name ("GetSeat\Target00"); nullopt if absent.
    virtual std::optional<std::pair<int, int>> Place(const std::string& name) const {
        (void)name;
        return std::nullopt;
    }

    // ---- the table's pictures that follow a message ----
    // 35003: background and table pictures, the three table numbers.
    virtual void TablePictures(const TableState& state) { (void)state; }
    // A seat's name, money and marker changed, or its panel moved.
    virtual void SeatPanel(const TableState& state, int seat) { (void)state, (void)seat; }
    // The turn indicator (hidden for position 0).
    virtual void ShowTurnFinger(const TableState& state, int seat) { (void)state, (void)seat; }
    // The settlement board and its rows.
    virtual void ScoreBoard(const TableState& state) { (void)state; }

    // ---- sounds, voices, music ----
    virtual void PlaySound(int slot, bool loop = false) { (void)slot, (void)loop; }
    virtual void StopSound(int slot) { (void)slot; }
    // -1 none, 0 the normal music, 17 the tension music.
    virtual void Music(int music) { (void)music; }
    // A seat's call n: its voice clip n and its talk bubble.
    virtual void SeatCall(int seat, int call) { (void)seat, (void)call; }
    // The seat's character names the discarded tile.
    virtual void NameTile(int seat, TileCode tile) { (void)seat, (void)tile; }

    // ---- characters ----
    // Motion 1 is the idle motion; others are action motions.
    virtual void CharacterMotion(int seat, int motion) { (void)seat, (void)motion; }
    virtual bool CharacterIdle(int seat) const {
        (void)seat;
        return true;
    }
    // The current frame of the seat's character and whether its motion ended.
    virtual int CharacterFrame(int seat) const {
        (void)seat;
        return 1;
    }
    virtual bool CharacterMotionEnded(int seat) const {
        (void)seat;
        return true;
    }

    // ---- table animations ----
    // motion: a motion number, or for the mark its name ("M0" .. "F3").
    virtual void PlayAnimation(TableAnim anim, const std::string& motion = {}) {
        (void)anim, (void)motion;
    }
    virtual void HideAnimation(TableAnim anim) { (void)anim; }
    virtual bool AnimationVisible(TableAnim anim) const {
        (void)anim;
        return false;
    }
    virtual int AnimationFrame(TableAnim anim) const {
        (void)anim;
        return 0;
    }
    virtual bool AnimationEnded(TableAnim anim) const {
        (void)anim;
        return true;
    }
};

// Animations that last a fixed number of frames from their start; sounds
// and calls are counted so that tests can read them.
class PlainView : public MahjongView {
public:
    // Frames each animation runs (the dice: 60, so that its frames 10 and 45
    // come by).
    static int Length(TableAnim anim);
    static constexpr int kActionFrames = 6;

    void Step() override;
    std::optional<std::pair<int, int>> Place(const std::string& name) const override;

    void PlaySound(int slot, bool loop = false) override;
    void Music(int music) override { musics.push_back(music); }
    void SeatCall(int seat, int call) override;
    void CharacterMotion(int seat, int motion) override;
    bool CharacterIdle(int seat) const override;
    int CharacterFrame(int seat) const override;
    bool CharacterMotionEnded(int seat) const override;

    void PlayAnimation(TableAnim anim, const std::string& motion = {}) override;
    void HideAnimation(TableAnim anim) override;
    bool AnimationVisible(TableAnim anim) const override;
    int AnimationFrame(TableAnim anim) const override;
    bool AnimationEnded(TableAnim anim) const override;

    // The motion the animation was last played with.
    const std::string& Motion(TableAnim anim) const { return anims_[size_t(anim)].motion; }

    std::array<int, kSoundSlots> soundsPlayed{};
    std::vector<int> musics;  // each music asked for, in order
    std::array<std::array<int, 16>, kSeats> calls{};

private:
    struct Running {
        bool visible = false;
        int frame = 0;
        std::string motion;
    };
    std::array<Running, size_t(TableAnim::Count)> anims_{};
    struct Character {
        int motion = 1;
        int frame = 0;
    };
    std::array<Character, kSeats> characters_{};
};

}  // namespace mahjong
