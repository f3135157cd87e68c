// The characters at the mahjong table and the game's sounds: sound slots,
// character files and motions, the mirrored overlay, the voice clips, the
// music, the settlement alarm and the idle motions of auto-played seats.
// Pure: the library is reached through SoundOut.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mahjong::screen {

// Sound slots of the game.
enum Sound : int {
    kSoundMusic = 0,
    kSoundIn = 1,
    kSoundOut = 2,
    kSoundButton = 3,
    kSoundVoice0 = 4,  // 4-7: the voice of seat 0-3
    kSoundFlower = 8,
    kSoundDice = 9,
    kSoundSeatDraw = 10,
    kSoundReady = 11,
    kSoundPassRound = 12,
    kSoundManInto = 13,
    kSoundAlarm = 14,
    kSoundTimer = 15,
    kSoundOtherMusic = 16,
    kSoundTension = 17,
    kSoundThunder = 18,
    kSoundSlots = 19,
};
struct SoundFile {
    int slot;
    const char* file;
};
// Every slot but the voices, loaded before the table.
const std::array<SoundFile, 15>& SoundFiles();
inline int VoiceSlot(int seat) {
    return kSoundVoice0 + (seat & 3);
}

// Motions of a character.
enum Motion : int {
    kMotionIdle = 1,
    kMotionIdle2 = 2,
    kMotionIdle3 = 3,
    kMotionClaim = 6,
    kMotionResult = 7,
    kMotionClaimed = 8,  // its discard was claimed: the effect shows too
};
constexpr std::array<int, 4> kIdleMotions = {1, 2, 1, 3};

// "L" (position 1), "F" (2), "R" (3); nothing at the own position 0.
const char* MotionPrefix(int position);
// Prefix and two digits: "L01"; empty at position 0.
std::string MotionName(int position, int motion);

// "%s\Character\%s.ani" (second layer "%s\Character\%s_1.ani") in the media
// folder; the voice "Character\%s.mp3" and its clips "Character\%s.clp".
std::string CharacterFile(const std::string& sourcePath, const std::string& name, bool secondLayer);
std::string VoiceFile(const std::string& name);
std::string VoiceClipFile(const std::string& name);
// With the alternative presentation the voice is always the female one of
// the character number.
std::string VoiceName(bool male, int character, bool alternative);

// Whether the second layer is drawn over a character in motion 1-8.
bool Mirrored(bool alternative, bool male, int character, int position, int motion);

// The 44 clips of one voice file (start and end second): 0 chow, 1 pong,
// 2 kong, 3 ready, 4 win on a discard, 5 flower, 6-8 the discarder's
// reaction, 9-42 the tile names, 43 self-draw.
struct Clip {
    double from = 0, to = 0;
    bool operator==(const Clip&) const = default;
};
constexpr int kVoiceClips = 44;
using VoiceClips = std::array<Clip, kVoiceClips>;
constexpr int kClipFlower = 5, kClipTileNames = 9, kClipSelfDraw = 43;
// One "from to" pair a line; blank lines and ";" lines are skipped. Exactly
// 44 pairs of non-negative seconds with from <= to, or nothing.
std::optional<VoiceClips> ParseVoiceClips(std::string_view text);
// The talk bubble motion of call n (0-5, 43) at a side position: prefix +
// "F01" for the flower, + "自摸" (Big5) for self-draw, else two digits of n + 1.
std::string CallBubbleMotion(int position, int call);
// Where the hint tile stands when a side seat names its discard.
struct HintPlace {
    int x, y;
};
HintPlace HintTilePlace(int position);

// What the game's sounds go to (the library, or a log in tests).
class SoundOut {
public:
    virtual ~SoundOut() = default;
    virtual void Play(int slot, bool loop) = 0;
    virtual void PlayStretch(int slot, double fromSeconds, double toSeconds) = 0;
    virtual void Stop(int slot) = 0;
};

// Sound on or off, the music and the alarm.
class GameSounds {
public:
    explicit GameSounds(SoundOut& out) : out_(out) {}

    void SetAlternative(bool on) { alternative_ = on; }
    bool SoundOn() const { return soundOn_; }
    int CurrentMusic() const { return music_; }

    // Nothing while the sound is off; the thunder plays only its stretch with
    // the alternative presentation.
    void PlayGameSound(int slot, bool loop);
    // The seat's voice slot playing one clip; nothing while the sound is off
    // or the seat has no clips.
    void PlaySeatVoice(int seat, const VoiceClips* clips, int clip);

    // ownSeat: the tension is for the own seat; ownAuto: the own seat's
    // auto-play indicator is shown.
    void TensionMusic(bool ownSeat, bool ownAuto);
    void NormalMusic();
    void ChooseMusic(bool ownAuto, bool otherAuto);

    // Sound off stops every slot; sound on forgets the music so that the
    // next choice starts it again.
    void SwitchOff();
    void SwitchOn();

    // The alarm: armed and the watched animation visible; plays once per
    // arrival at frame 8.
    void AlarmStep(bool watching, int frame);
    void ResetAlarm() { alarmPlayed_ = false; }

private:
    SoundOut& out_;
    bool soundOn_ = true, alternative_ = false, alarmPlayed_ = false;
    int music_ = -1;
};

// The idle motions of a seat the server plays: 1, 2, 1, 3 at least 15 s
// apart. Ticks are 32-bit milliseconds compared as unsigned differences.
// The next idle motion when it is due (counter and last tick move on), else
// nothing. Marking a seat sets its counter to 0 and its tick to now.
std::optional<int> IdleDue(int& counter, uint32_t& last, uint32_t now);
constexpr uint32_t kIdleIntervalMs = 15000;

}  // namespace mahjong::screen
