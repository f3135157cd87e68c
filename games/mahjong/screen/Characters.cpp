/*
 * Turns position, character and call numbers into motion names, file names and screen places,
 * reads voice clip tables, and decides which sound plays when. The free functions keep no changing
 * state. GameSounds does: the sound switch, the music last chosen and whether the alarm has
 * sounded, and it reaches the player through a SoundOut reference that must outlive it.
 * ParseVoiceClips yields the table from which PlaySeatVoice takes one stretch, while IdleDue works
 * on a counter and a tick that its caller owns.
 */
#include "Characters.h"

#include <charconv>
#include <cstdio>

#include "text/Big5.h"

namespace mahjong::screen {

const std::array<SoundFile, 15>& SoundFiles() {
    // Built once on first use, so the returned reference stays valid. Slots 4-7 are absent because
    // the voices depend on who sits at the table.
    static const std::array<SoundFile, 15> files = {{
        {kSoundMusic, "BG.mp3"},
        {kSoundIn, "In.wav"},
        {kSoundOut, "Out.wav"},
        {kSoundButton, "Button.mp3"},
        {kSoundFlower, "AddFlower.mp3"},
        {kSoundDice, "Dice.mp3"},
        {kSoundSeatDraw, "GetSeat.mp3"},
        {kSoundReady, "Tin.mp3"},
        {kSoundPassRound, "PassRound.mp3"},
        {kSoundManInto, "ManInto.mp3"},
        {kSoundAlarm, "Gun.mp3"},
        {kSoundTimer, "Timer.mp3"},
        {kSoundOtherMusic, "BG_Other.mp3"},
        {kSoundTension, "BG_Self.mp3"},
        {kSoundThunder, "Thunder.mp3"},
    }};
    return files;
}

const char* MotionPrefix(int position) {
    switch (position) {
        case 1:
            return "L";
        case 2:
            return "F";
        case 3:
            return "R";
        default:
            return "";
    }
}

std::string MotionName(int position, int motion) {
    // Without this check an unknown position would give a bare number such as "01", since
    // MotionPrefix returns an empty string for it.
    if (position < 1 || position > 3) return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%02d", MotionPrefix(position), motion);
    return buf;
}

std::string CharacterFile(const std::string& sourcePath, const std::string& name,
                          bool secondLayer) {
    return sourcePath + "\\Character\\" + name + (secondLayer ? "_1.ani" : ".ani");
}

std::string VoiceFile(const std::string& name) {
    return "Character\\" + name + ".mp3";
}

std::string VoiceClipFile(const std::string& name) {
    return "Character\\" + name + ".clp";
}

std::string VoiceName(bool male, int character, bool alternative) {
    char buf[16];
    // Only a male character without the alternative look gets a male voice; character & 3 wraps
    // the number, so male 5 becomes "Male01".
    std::snprintf(buf, sizeof buf, "%s%02d", male && !alternative ? "Male" : "Female",
                  character & 3);
    return buf;
}

namespace {
// Bit n: motion n shows the second layer. Rows Female00-03, Male00-03.
constexpr uint16_t M(std::initializer_list<int> motions) {
    // Motions serve directly as bit numbers, so {4, 5} gives 16 + 32 = 48 and bit 0 stays unused.
    // Motion 8 needs a ninth bit, hence 16-bit masks.
    uint16_t bits = 0;
    for (int m : motions) bits |= uint16_t(1u << m);
    return bits;
}
constexpr uint16_t k45 = M({4, 5}), k458 = M({4, 5, 8}), kAll = M({1, 2, 3, 4, 5, 6, 7, 8});
// The columns are positions 1, 2 and 3; the own position has none.
constexpr uint16_t kMirror[8][3] = {
    {k45, k45, k45},                                             // Female00
    {k45, k45, k45},                                             // Female01
    {M({1, 2, 3, 4, 5, 6, 8}), k458, M({1, 2, 3, 4, 5, 6, 8})},  // Female02
    {kAll, k45, kAll},                                           // Female03
    {k458, k458, k458},                                          // Male00
    {kAll, k45, kAll},                                           // Male01
    {kAll, M({4, 5, 7}), kAll},                                  // Male02
    {k45, k45, k45},                                             // Male03
};
// The alternative looks; Male02 and Male03 keep their rows.
constexpr uint16_t kAltMirror[6][3] = {
    {k45, k45, k45},                                      // Female00
    {M({1, 2, 3, 4, 5, 7}), k45, M({1, 2, 3, 4, 5, 7})},  // Female01
    {k458, k45, k458},                                    // Female02
    {M({2, 3, 4, 5}), k45, M({2, 3, 4, 5})},              // Female03
    {k45, k45, k45},                                      // Male00
    {k45, k45, k45},                                      // Male01
};
}  // namespace

// Picks a row by sex and character, a column by position and then tests the motion's bit. For
// Female02 at position 2 in motion 8 the normal table gives true ({4, 5, 8}), the alternative one
// false ({4, 5}).
bool Mirrored(bool alternative, bool male, int character, int position, int motion) {
    if (position < 1 || position > 3 || motion < 1 || motion > 8) return false;
    // Males follow the four females, so Male01 is row 5. The alternative table ends there, and
    // rows 6 and 7 fall back to the normal one.
    const int row = (male ? 4 : 0) + (character & 3);
    const uint16_t bits =
        alternative && row < 6 ? kAltMirror[row][position - 1] : kMirror[row][position - 1];
    return (bits >> motion) & 1;
}

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return is dropped as well, so files with Windows line ends parse the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}
// Takes one number off the front of s and leaves the rest for the next call. On failure s has lost
// only its outer blanks. std::from_chars ignores the locale, so the decimal sign is always a
// point.
bool ReadNumber(std::string_view& s, double& v) {
    s = Trim(s);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc()) return false;
    s.remove_prefix(size_t(r.ptr - s.data()));
    return true;
}
}  // namespace

std::optional<VoiceClips> ParseVoiceClips(std::string_view text) {
    VoiceClips clips{};
    int n = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = Trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (line.empty() || line.front() == ';') continue;
        Clip c;
        // The order matters: the count is tested before anything is stored, so a 45th pair fails
        // instead of writing past the array. Each ReadNumber consumes its part of the line, so
        // "1.5 2.25 3" fails on the leftover "3".
        if (n >= kVoiceClips || !ReadNumber(line, c.from) || !ReadNumber(line, c.to) ||
            !Trim(line).empty() || c.from < 0 || c.to < c.from)
            return std::nullopt;
        clips[size_t(n++)] = c;
    }
    if (n != kVoiceClips) return std::nullopt;
    return clips;
}

std::string CallBubbleMotion(int position, int call) {
    const std::string p = MotionPrefix(position);
    if (call == kClipFlower) return p + "F01";
    if (call == kClipSelfDraw) return p + text::B5("自摸");
    char buf[16];
    // Call 2 at position 1 gives "L03".
    std::snprintf(buf, sizeof buf, "%02d", call + 1);
    return p + buf;
}

HintPlace HintTilePlace(int position) {
    switch (position) {
        case 1:
            return {134, 256};
        case 2:
            return {384, 177};
        default:
            return {632, 256};
    }
}

void GameSounds::PlayGameSound(int slot, bool loop) {
    if (!soundOn_) return;
    // The loop argument has no effect on this path; the stretch runs from second 4.156 to 10.397.
    if (alternative_ && slot == kSoundThunder) {
        out_.PlayStretch(slot, 4.156, 10.397);
        return;
    }
    out_.Play(slot, loop);
}

void GameSounds::PlaySeatVoice(int seat, const VoiceClips* clips, int clip) {
    if (!soundOn_ || !clips || clip < 0 || clip >= kVoiceClips) return;
    const Clip& c = (*clips)[size_t(clip)];
    out_.PlayStretch(VoiceSlot(seat), c.from, c.to);
}

// Does nothing when the tension belongs to another seat while the own seat is auto-played, or when
// this music is already the chosen one, so repeated calls do not restart it.
void GameSounds::TensionMusic(bool ownSeat, bool ownAuto) {
    if (!ownSeat && ownAuto) return;
    if (music_ == kSoundTension) return;
    out_.Stop(kSoundMusic);
    out_.Stop(kSoundOtherMusic);
    PlayGameSound(kSoundTension, true);
    // Recorded even when the sound is off and nothing was played; SwitchOn resets it, so the next
    // choice really starts the music.
    music_ = kSoundTension;
}

void GameSounds::NormalMusic() {
    if (music_ == kSoundMusic) return;
    PlayGameSound(kSoundMusic, true);
    out_.Stop(kSoundOtherMusic);
    out_.Stop(kSoundTension);
    music_ = kSoundMusic;
}

void GameSounds::ChooseMusic(bool ownAuto, bool otherAuto) {
    // Passing true as ownSeat gets past the first return in TensionMusic, so auto-play on either
    // side brings the tension music.
    if (ownAuto || otherAuto)
        TensionMusic(true, ownAuto);
    else
        NormalMusic();
}

void GameSounds::SwitchOff() {
    soundOn_ = false;
    for (int slot = 0; slot < kSoundSlots; ++slot) out_.Stop(slot);
}

void GameSounds::SwitchOn() {
    soundOn_ = true;
    music_ = -1;
}

void GameSounds::AlarmStep(bool watching, int frame) {
    if (!watching) return;
    // Any frame but 8 rearms the alarm, so staying on frame 8 over several calls sounds it once.
    // While not watching, the flag keeps its value until ResetAlarm clears it.
    if (frame != 8) {
        alarmPlayed_ = false;
        return;
    }
    if (alarmPlayed_) return;
    PlayGameSound(kSoundAlarm, false);
    alarmPlayed_ = true;
}

std::optional<int> IdleDue(int& counter, uint32_t& last, uint32_t now) {
    // The unsigned difference survives the tick's wrap: from 0xFFFFF000 to 0x00003000 is 0x4000,
    // or 16384 ms, and the motion is due.
    if (uint32_t(now - last) < kIdleIntervalMs) return std::nullopt;
    // Wraps after the fourth motion and also catches a negative counter before it is used as an
    // index.
    if (counter >= 4 || counter < 0) counter = 0;
    const int motion = kIdleMotions[size_t(counter)];
    ++counter;
    last = now;
    return motion;
}

}  // namespace mahjong::screen
