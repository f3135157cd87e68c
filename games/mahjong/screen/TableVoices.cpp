// The table's sounds, voices, characters and animations, and the score
// board the settlement fills.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "PawnLogic.h"
#include "TableScreen.h"
#include "win/Clock.h"

namespace mahjong::screen {

void TableScreen::LoadSounds() {
    // lib_ is used here without a test, so it must be set before this runs.
    for (const SoundFile& f : SoundFiles()) lib_->SoundLoad(f.slot, f.file);
}

// Reached through the private base SoundOut. With no library yet the request is dropped and not
// kept for later.
void TableScreen::Play(int slot, bool loop) {
    if (lib_) lib_->SoundPlay(slot, loop);
}
// The bounds are narrowed to float to select the library's stretch form of SoundPlay rather than
// the looping one.
void TableScreen::PlayStretch(int slot, double from, double to) {
    if (lib_) lib_->SoundPlay(slot, float(from), float(to));
}
void TableScreen::Stop(int slot) {
    if (lib_) lib_->SoundStop(slot);
}

namespace {
// The sound switch lives in the table state; follow it before each sound.
void Follow(GameSounds& sounds, const TableState* state) {
    // The switch is passed on only when it differs from what sounds_ holds. SwitchOff stops the
    // sound slots, so it belongs to the change and not to each call. With no state the switch
    // stays as it is.
    if (!state || state->soundOn == sounds.SoundOn()) return;
    state->soundOn ? sounds.SwitchOn() : sounds.SwitchOff();
}
}  // namespace

void TableScreen::PlaySound(int slot, bool loop) {
    Follow(sounds_, state_);
    sounds_.PlayGameSound(slot, loop);
}

// Goes straight to the library: the sound switch is not consulted and sounds_ is not told.
void TableScreen::StopSound(int slot) {
    if (lib_) lib_->SoundStop(slot);
}

void TableScreen::Music(int music) {
    Follow(sounds_, state_);
    // Follow accepts a null state, but the indicator choice below reads it, so no music is asked
    // for before the table is loaded.
    if (!state_) return;
    // The pair true, false asks as for the own seat. With false, true the request would be held
    // back, because another seat's tension yields while the own seat is auto-played.
    if (music == kSoundTension)
        sounds_.TensionMusic(true, false);
    else if (music == kSoundMusic)
        sounds_.NormalMusic();
    else
        IndicatorMusic(*state_);  // the music the auto-play indicators choose
}

void TableScreen::SeatCall(int seat, int call) {
    if (seat < 0 || seat > 3) return;
    Follow(sounds_, state_);
    const Seat& st = seat_[size_t(seat)];
    // A seat without clips passes null, which plays nothing.
    sounds_.PlaySeatVoice(seat, st.clips ? &*st.clips : nullptr, call);
    const int position = state_ ? state_->seats[size_t(seat)].position : 0;
    // The voice has already been asked for, so the own position is heard but gets no bubble.
    // Without a state the position counts as 0 and ends here too. kClipSelfDraw itself is still a
    // valid call.
    if (position == 0 || !talkBlock_ || call < 0 || call > kClipSelfDraw) return;
    // The bubble stands by the calling seat.
    static constexpr int kBubble[4][2] = {{0, 0}, {120, 230}, {440, 70}, {590, 230}};
    // Position 0 has left above, so the first pair of the table only keeps the index equal to the
    // position; position 1 uses 120, 230.
    talkBlock_->SetAppear(kBubble[position][0], kBubble[position][1]);
    talkBlock_->SetMotionNo(CallBubbleMotion(position, call).c_str());
    talkBlock_->SetVisible(true);
    talkBlock_->Play();
}

void TableScreen::NameTile(int seat, TileCode tile) {
    if (seat < 0 || seat > 3) return;
    Follow(sounds_, state_);
    const Seat& st = seat_[size_t(seat)];
    // Tile names share the clip list with the calls and start at kClipTileNames, hence the sum.
    sounds_.PlaySeatVoice(seat, st.clips ? &*st.clips : nullptr, tile + kClipTileNames);
    const int position = state_ ? state_->seats[size_t(seat)].position : 0;
    if (!hintPanel_) return;
    // The own tile needs no hint, and hiding the panel also clears the one left by another seat's
    // tile.
    if (position == 0) {
        hintPanel_->SetVisible(false);
        return;
    }
    const HintPlace at = HintTilePlace(position);
    // The panel starts 14 left of and 6 above the tile, so a tile at 100, 50 puts the panel at 86,
    // 44. Both must move together to stay aligned.
    hintPanel_->SetAppear(at.x - 14, at.y - 6);
    hintPanel_->SetMotionNo(MotionName(position, 1).c_str());
    hintPanel_->Play();
    hintPanel_->SetVisible(true);
    if (hintTile_) hintTile_->SetIndexNo(tile), hintTile_->SetPosition(float(at.x), float(at.y));
}

// Shared by CharacterMotion and IdleMotions. Only positions 1 to 3 have motion names; for another
// position it returns before st.motion changes, so CharacterIdle keeps answering from the motion
// set earlier.
void TableScreen::SetCharacterMotion(int seat, int position, int motion) {
    Seat& st = seat_[size_t(seat & 3)];
    if (position < 1 || position > 3) return;
    const std::string name = MotionName(position, motion);
    // Character and layer take the same motion name, but only the character is started below.
    for (cAnimate* a : {st.character, st.layer})
        if (a) a->SetMotionNo(name.c_str());
    st.motion = motion;
    // Mirroring depends on the motion as well as the character, so it is worked out again at each
    // change: without the alternative, female character 2 at position 1 is mirrored in motion 8
    // but not in 7. The qualifier is needed because the member Mirrored hides the free function.
    st.mirrored = screen::Mirrored(state_ && state_->alternative, st.male, st.characterNumber,
                                   position, motion);
    if (st.character) st.character->Play();
    if (!st.effect) return;
    // The effect belongs to the claimed motion alone; the next different motion hides it.
    if (motion == kMotionClaimed) {
        st.effect->SetMotionNo(MotionName(position, 1).c_str());
        st.effect->Play();
        st.effect->SetVisible(true);
    } else {
        st.effect->SetVisible(false);
    }
}

void TableScreen::CharacterMotion(int seat, int motion) {
    if (seat < 0 || seat > 3) return;
    SetCharacterMotion(seat, state_ ? state_->seats[size_t(seat)].position : 0, motion);
}

// Tells by motion number, not by playback: a seat stays busy after its motion has run out until an
// idle one is set. A seat outside 0 to 3 counts as idle.
bool TableScreen::CharacterIdle(int seat) const {
    return seat < 0 || seat > 3 || seat_[size_t(seat)].motion <= kMotionIdle3;
}

int TableScreen::CharacterFrame(int seat) const {
    const cAnimate* a = seat >= 0 && seat < 4 ? seat_[size_t(seat)].character : nullptr;
    // Without a character the frame is given as 1, while AnimationFrame gives 0 for a missing
    // animation.
    return a ? const_cast<cAnimate*>(a)->GetIndexNo() : 1;
}

bool TableScreen::CharacterMotionEnded(int seat) const {
    const cAnimate* a = seat >= 0 && seat < 4 ? seat_[size_t(seat)].character : nullptr;
    return !a || const_cast<cAnimate*>(a)->GetStatus() == 0;
}

void TableScreen::IdleMotions(TableState& state, uint32_t now) {
    for (int s = 0; s < 4; ++s) {
        SeatModel& m = state.seats[size_t(s)];
        // Skipped seats never reach IdleDue, so this loop leaves their counter and tick untouched.
        if (s == state.ownSeat || !m.autoIndicator || m.busy) continue;
        if (const auto motion = IdleDue(m.idleCounter, m.idleTick, now))
            SetCharacterMotion(s, m.position, *motion);
    }
}

void TableScreen::Step() {
    // While leaving, the remembered indicators are not updated either, as the whole step is
    // skipped.
    if (!state_ || (state_->flags & (kFlagLeaving | kFlagForcedExit))) return;
    IdleMotions(*state_, win::GetTickCount());
    // A seat the server has just started playing brings the tension music.
    const int own = state_->ownSeat & 3;
    for (int s = 0; s < 4; ++s) {
        const bool on = state_->seats[size_t(s)].autoIndicator;
        // Compares with the indicator of the previous step, so the music is asked for on the
        // change from off to on and not again while it stays on. Storing the value below, off
        // included, lets a later switch-on count as new.
        if (on && !seatAuto_[size_t(s)]) {
            Follow(sounds_, state_);
            sounds_.TensionMusic(s == own, state_->seats[size_t(own)].autoIndicator);
        }
        seatAuto_[size_t(s)] = on;
    }
    AlarmStep(*state_);
}

void TableScreen::IndicatorMusic(const TableState& state) {
    const int own = state.ownSeat & 3;
    bool other = false;
    for (int s = 0; s < 4; ++s) other |= s != own && state.seats[size_t(s)].autoIndicator;
    // The own seat is kept out of the second value, so sounds_ can tell the two cases apart.
    sounds_.ChooseMusic(state.seats[size_t(own)].autoIndicator, other);
}

void TableScreen::AlarmStep(const TableState& state) {
    // The pointer is tested before GetVisible because ScoreBoard clears it, and it stays null
    // unless PlaceScoreRow picks a panel. sounds_ is stepped even when nothing is watched, then
    // with frame 0.
    const bool watching =
        (state.flags & kFlagSettlement) && alarmWatch_ && alarmWatch_->GetVisible();
    Follow(sounds_, &state);
    sounds_.AlarmStep(watching, watching ? alarmWatch_->GetIndexNo() : 0);
}

namespace {
// A free function cannot reach the private members, so the macro below hands them in. The
// parameters share one type: swapping two arguments would still compile and pick the wrong
// animation.
cAnimate* Anim(TableAnim anim, cAnimate* dice, cAnimate* flower, cAnimate* mark, cAnimate* drawn,
               cAnimate* flash, cAnimate* wait, cAnimate* finger, cAnimate* result) {
    switch (anim) {
        case TableAnim::Dice:
            return dice;
        case TableAnim::FlowerFx:
            return flower;
        case TableAnim::Mark:
            return mark;
        case TableAnim::DrawnHand:
            return drawn;
        case TableAnim::WinFlash:
            return flash;
        case TableAnim::Wait:
            return wait;
        case TableAnim::TurnFinger:
            return finger;
        case TableAnim::ResultMark:
            return result;
        default:
            return nullptr;
    }
}
}  // namespace

#define TABLE_ANIM(anim)                                                                      \
    Anim(anim, diceBox_, addFlower_, characterTin_, passRound_, thunder_, waitData_, finger_, \
         finalMark_)

void TableScreen::PlayAnimation(TableAnim anim, const std::string& motion) {
    cAnimate* a = TABLE_ANIM(anim);
    if (!a) return;
    if (!motion.empty()) {
        // A leading digit selects by number, so "12" becomes motion 12; otherwise the text is a
        // motion name. The cast matters because isdigit must not get a negative char.
        if (std::isdigit(uint8_t(motion[0])))
            a->SetMotionNo(std::atoi(motion.c_str()));
        else
            a->SetMotionNo(motion.c_str());
    } else {
        a->SetMotionNo(a->GetMotionNo());  // from its first frame
    }
    if (anim == TableAnim::ResultMark) {
        // The top position's mark stands lower, clear of its seat.
        const bool top = std::atoi(motion.c_str()) % 4 == 2;
        // Motion 6 gives 6 % 4 = 2 and moves to 200, 50. An empty or non-numeric motion reads as 0
        // and stays at 0, 0.
        a->SetAppear(top ? 200 : 0, top ? 50 : 0);
    }
    a->SetVisible(true);
    a->Play();
    if (anim == TableAnim::WinFlash && state_) {
        // Over the discard the win takes: the discarder's last one.
        const int seat = state_->lastDiscardSeat;
        if (seat >= 0 && seat < 4) {
            const SeatModel& m = state_->seats[size_t(seat)];
            // The count becomes the index of the last tile: 7 discards give 6. The clamp turns 0
            // discards into 0 and 25 into 19, the last of the 20 discard sprites. Without a place
            // the flash stays where it was.
            if (const TilePlace* t =
                    places_.discardBody.At(m.position, std::clamp(m.discards - 1, 0, 19)))
                a->SetAppear(t->x - 45, t->y - 45);
        }
    }
    // The second flash copies the first one's position, so this must follow the placement above.
    // thunder_ is not null here, because for WinFlash it is the animation tested at the top.
    if (anim == TableAnim::WinFlash && thunder2_) {
        thunder2_->SetMotionNo(1);
        thunder2_->SetAppear(thunder_->GetX(), thunder_->GetY());
        thunder2_->SetVisible(true);
        thunder2_->Play();
    }
}

void TableScreen::HideAnimation(TableAnim anim) {
    if (cAnimate* a = TABLE_ANIM(anim)) a->SetVisible(false);
    // The win flash is a pair, started together and so hidden together.
    if (anim == TableAnim::WinFlash && thunder2_) thunder2_->SetVisible(false);
}

bool TableScreen::AnimationVisible(TableAnim anim) const {
    cAnimate* a = TABLE_ANIM(anim);
    return a && a->GetVisible();
}

int TableScreen::AnimationFrame(TableAnim anim) const {
    cAnimate* a = TABLE_ANIM(anim);
    return a ? a->GetIndexNo() : 0;
}

bool TableScreen::AnimationEnded(TableAnim anim) const {
    cAnimate* a = TABLE_ANIM(anim);
    // A missing animation counts as ended, so waiting for it finishes at once.
    return !a || a->GetStatus() == 0;
}

#undef TABLE_ANIM

void TableScreen::ShowTurnFinger(const TableState& state, int seat) {
    if (!finger_) return;
    const int position = seat >= 0 && seat < 4 ? state.seats[size_t(seat)].position : 0;
    if (position == 0) {
        finger_->SetVisible(false);
        return;
    }
    finger_->SetVisible(true);
    // Positions 1 to 3 use motions 0 to 2.
    finger_->SetMotionNo(position - 1);
    finger_->Play();
}

cButton* TableScreen::Button(int number) const {
    return number >= 0 && number < kTableButtonCount ? buttons_[size_t(number)] : nullptr;
}

void TableScreen::ScoreBoard(const TableState& state) {
    if (!loaded_) return;
    // Must come before the rows, since PlaceScoreRow sets alarmWatch_ again when a row calls for
    // the alarm.
    alarmWatch_ = nullptr;
    sounds_.ResetAlarm();
    for (int row = 0; row < 4; ++row) {
        const int seat = state.positionSeat[size_t(kScoreRowPositions[size_t(row)])] & 3;
        PlaceScoreRow(state, seat, row);
        // The dealer is found by wind, not by seat number, and the same wind picks the mark's
        // frame.
        if (state.seats[size_t(seat)].wind == state.dealerWind && scoreDealerMark_) {
            scoreDealerMark_->SetPosition(float(kScoreDealerX), float(ScoreRow(row).plateY));
            scoreDealerMark_->SetIndexNo(state.dealerWind & 3);
        }
    }
    // The settlement tiles of every seat.
    for (int s = 0; s < 4; ++s) {
        const SeatModel& m = state.seats[size_t(s)];
        const int p = m.position & 3;
        // Tiles are kept by position, while the score rows and hands are kept by seat.
        Hand& h = hand_[size_t(p)];
        const int melds = std::clamp(m.melds, 0, 5);
        const bool faceUp = state.result.faceUp != 0 || m.faceUp;
        // The sprite index k runs through 17 hand tiles, then flowers from 17 and kongs from 25. A
        // missing sprite or place leaves that tile hidden.
        auto put = [&](int k, const TilePlace* place, int cell, int dx, int dy) {
            cImage* t = h.score[size_t(k)];
            if (!t || !place) return;
            t->SetIndexNo(cell);
            t->SetScale(float(place->scaleX), float(place->scaleY));
            t->SetPosition(float(place->x + dx), float(place->y + dy));
            t->SetVisible(true);
        };
        // Hidden first, so a shorter hand leaves no tiles of an earlier board behind.
        for (cImage* t : h.score)
            if (t) t->SetVisible(false);
        for (int i = 0; i < std::clamp(m.flowers, 0, 8); ++i)
            put(17 + i, places_.scoreFlower.At(p, i), m.flowerTiles[size_t(i)], 0, 0);
        // Melds close up toward the concealed tiles.
        static constexpr int kStep[4][2] = {{-8, 0}, {0, -8}, {8, 0}, {0, 8}};
        for (int i = 0; i < std::clamp(m.tiles, 0, 17); ++i) {
            // Melds fill the front of the hand in threes. With 2 melds, tiles 0 to 2 shift by two
            // steps, 3 to 5 by one and the rest by none; at position 0 that is 16 and 8 to the
            // left.
            const int j = i / 3;
            const bool inMeld = j < melds;
            const int shift = inMeld ? melds - j : 0;
            const bool concealedKong =
                inMeld && m.meldKind[size_t(j)] == 2 && !m.meldShown[size_t(j)];
            // Open melds show even when the hand is down; a concealed kong stays down until the
            // hand is turned up.
            const bool show = faceUp || (inMeld && !concealedKong);
            const TileCode t =
                faceUp ? state.result.hands[size_t(s)][size_t(i)] : m.hand[size_t(i)];
            put(i, places_.scoreHand.At(p, i), show ? t : kFaceDownCell, kStep[p][0] * shift,
                kStep[p][1] * shift);
        }
        for (int j = 0; j < melds; ++j) {
            if (m.meldKind[size_t(j)] != 2) continue;
            // The fourth tile of a kong. A negative kongTile falls back to the first tile of its
            // meld, hand[6] for meld 2.
            const TileCode t =
                m.kongTile[size_t(j)] >= 0 ? m.kongTile[size_t(j)] : m.hand[size_t(3 * j)];
            // Takes the same shift as its meld, or it would drift away from the three tiles below.
            put(25 + j, places_.scoreKong.At(p, j),
                faceUp || m.meldShown[size_t(j)] ? t : kFaceDownCell, kStep[p][0] * (melds - j),
                kStep[p][1] * (melds - j));
        }
    }
}

void TableScreen::PlaceScoreRow(const TableState& state, int seat, int row) {
    Seat& st = seat_[size_t(seat)];
    const ScoreRowPlaces y = ScoreRow(row);
    const bool shown = state.settlement.resultShown[size_t(seat)];
    // 0 for the winner, 1 for the others; it also chooses the number sprite and the mark's frame.
    const int m = seat == state.result.winner ? 0 : 1;
    if (st.mark) st.mark->SetIndexNo(m);
    if (st.head) {
        st.head->SetPosition(float(kScoreHeadX), float(y.headY));
        st.head->SetIndexNo(ScoreHeadFrame(st.head->GetIndexNo(), shown, m));
    }
    if (shown) {
        if (cNumberImage* n = st.result[size_t(m)]) {
            n->SetAppear(kScoreNumberX, y.numberY);
            n->SetNumber(state.result.amount[size_t(seat)]);
            n->SetVisible(true);
        }
        // Moved left by its own width, so the mark ends where the number begins.
        if (st.mark)
            st.mark->SetPosition(float(kScoreNumberX - st.mark->GetCellWidth()), float(y.numberY));
    }
    if (st.scoreName) st.scoreName->SetPosition(float(kScoreTextX), float(y.nameY));
    if (st.scoreMoney) st.scoreMoney->SetPosition(float(kScoreTextX), float(y.moneyY));
    if (st.scorePlate) {
        st.scorePlate->SetIndexNo(st.plate ? st.plate->GetIndexNo() : 0);
        st.scorePlate->SetPosition(float(kScorePlateX), float(y.plateY));
    }
    cAnimate* panel = st.resultPanel;
    if (!panel) return;
    // Hidden before the returns below, so a row without a panel does not keep an old one.
    panel->SetVisible(false);
    if (!shown) return;
    // Two of the score items hold the panel's plain look.
    const bool plain = state.result.items[21] != 0 || state.result.items[22] != 0;
    if (m == 0) {
        panel->SetMotionNo(plain ? 0 : 1);
    } else {
        // A plain result gives the winner motion 0 and the others no panel, hence no alarm either.
        if (plain) return;
        panel->SetMotionNo(2);
        // With several such rows the last one placed is watched.
        alarmWatch_ = panel;
    }
    panel->SetAppear(kScorePanelX, y.panelY);
    panel->SetVisible(true);
    panel->Play();
}

}  // namespace mahjong::screen
