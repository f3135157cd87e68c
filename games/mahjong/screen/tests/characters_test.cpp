/*
 * Checks the naming, slot, mirroring, voice clip and idle timing rules, and the decisions
 * GameSounds makes about what to play. GameSounds writes to a Log that turns its requests into
 * text lines, so no sound is really played. Take empties the log, so an expectation sees only the
 * requests since the previous Take, and the order of calls inside a test matters. Time is passed
 * in as plain tick values, so nothing waits.
 */
#include "Characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Big5.h"

namespace {

using namespace mahjong::screen;

TEST(Characters, NamesFilesAndMotions) {
    EXPECT_EQ(MotionName(1, 1), "L01");
    EXPECT_EQ(MotionName(2, 8), "F08");
    EXPECT_EQ(MotionName(3, 7), "R07");
    // The own position has no character motions, so its name is empty.
    EXPECT_EQ(MotionName(0, 1), "");
    EXPECT_EQ(CharacterFile("/m/Game023", "Female02", false),
              "/m/Game023\\Character\\Female02.ani");
    EXPECT_EQ(CharacterFile("/m/Game023", "Male01", true), "/m/Game023\\Character\\Male01_1.ani");
    EXPECT_EQ(VoiceFile("Male03"), "Character\\Male03.mp3");
    EXPECT_EQ(VoiceName(true, 3, false), "Male03");
    // With the last argument set, male number 1 speaks with a female voice.
    EXPECT_EQ(VoiceName(true, 1, true), "Female01");
    EXPECT_EQ(CallBubbleMotion(1, 0), "L01");
    EXPECT_EQ(CallBubbleMotion(3, 4), "R05");
    EXPECT_EQ(CallBubbleMotion(2, 5), "FF01");
    EXPECT_EQ(text::Big5ToUtf8(CallBubbleMotion(1, 43)), "L自摸");
}

TEST(Characters, SoundSlots) {
    std::vector<int> slots;
    for (const SoundFile& f : SoundFiles()) slots.push_back(f.slot);
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    // Index 10 is slot 14, because the list skips slots 4 to 7.
    EXPECT_STREQ(SoundFiles()[10].file, "Gun.mp3");
    // The voice of seat 2 falls in that gap, so voices and sound files do not collide.
    EXPECT_EQ(VoiceSlot(2), 6);
}

TEST(Characters, MirrorTables) {
    struct Case {
        bool alternative, male;
        int character, position;
        std::vector<int> motions;
    };
    const Case cases[] = {
        {false, false, 0, 1, {4, 5}},
        {false, false, 2, 1, {1, 2, 3, 4, 5, 6, 8}},  // 8, not 7
        {false, false, 2, 2, {4, 5, 8}},
        {false, false, 3, 3, {1, 2, 3, 4, 5, 6, 7, 8}},
        {false, true, 0, 2, {4, 5, 8}},
        {false, true, 2, 2, {4, 5, 7}},
        {false, true, 3, 1, {4, 5}},
        {true, false, 1, 1, {1, 2, 3, 4, 5, 7}},
        {true, false, 2, 3, {4, 5, 8}},
        {true, false, 3, 2, {4, 5}},
        {true, true, 1, 1, {4, 5}},
        {true, true, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8}},  // keeps its usual row
        {false, true, 1, 0, {}},                       // the own position has none
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        // Tries 0 and 9 as well, one beyond each end of the motions, so a mirrored motion outside
        // 1 to 8 fails too.
        for (int m = 0; m <= 9; ++m)
            if (Mirrored(c.alternative, c.male, c.character, c.position, m)) got.push_back(m);
        EXPECT_EQ(got, c.motions) << c.alternative << c.male << c.character << " at " << c.position;
    }
}

// Quarters are exact in binary, so the parsed clips can be compared for equality. The first line
// is a comment the parser has to skip.
std::string Clips(int n, const char* extra = "") {
    std::string s = "; chow first\r\n";
    for (int i = 0; i < n; ++i) s += std::to_string(i) + ".25 " + std::to_string(i) + ".75\r\n";
    return s + extra;
}

TEST(Characters, VoiceClipFiles) {
    const auto clips = ParseVoiceClips(Clips(44, "\n\n"));
    ASSERT_TRUE(clips);
    EXPECT_EQ((*clips)[0], (Clip{0.25, 0.75}));
    EXPECT_EQ((*clips)[43], (Clip{43.25, 43.75}));
    // After the two wrong counts, the entries have 43 good lines and one bad, 44 in all, so they
    // fail by that line and not by the count: one number, end before start, three numbers, a
    // negative, letters.
    const std::string bad[] = {Clips(43),
                               Clips(45),
                               Clips(43, "1.0\n"),
                               Clips(43, "2 1\n"),
                               Clips(43, "1 2 3\n"),
                               Clips(43, "-1 2\n"),
                               Clips(43, "a b\n")};
    for (const std::string& b : bad) EXPECT_FALSE(ParseVoiceClips(b)) << b;
}

struct Log : SoundOut {
    std::vector<std::string> lines;
    void Play(int slot, bool loop) override {
        lines.push_back((loop ? "loop " : "play ") + std::to_string(slot));
    }
    void PlayStretch(int slot, double from, double to) override {
        char buf[64];
        std::snprintf(buf, sizeof buf, "stretch %d %.3f-%.3f", slot, from, to);
        lines.push_back(buf);
    }
    void Stop(int slot) override { lines.push_back("stop " + std::to_string(slot)); }
    // Hands over the lines and leaves the log empty in one step.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

TEST(GameSounds, SoundOffPlaysNothing) {
    Log log;
    GameSounds s(log);
    VoiceClips clips{};
    clips[9] = {20.18, 20.9};
    s.PlaySeatVoice(2, &clips, 9);
    s.PlayGameSound(kSoundDice, false);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"stretch 6 20.180-20.900", "play 9"}));
    s.SwitchOff();
    EXPECT_EQ(log.Take().size(), 19u);  // every slot stopped
    s.PlaySeatVoice(2, &clips, 9);
    s.PlayGameSound(kSoundDice, false);
    s.NormalMusic();
    // While off, the voice and the dice leave no line, and the music sends its stops but no loop.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"stop 16", "stop 17"}));
    s.SwitchOn();
    // Switching on restarts nothing by itself; the music comes back with the next choice.
    EXPECT_EQ(s.CurrentMusic(), -1);
    s.ChooseMusic(false, false);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"loop 0", "stop 16", "stop 17"}));
    // A seat without clips, or a clip out of range, stays silent.
    s.PlaySeatVoice(1, nullptr, 0);
    s.PlaySeatVoice(1, &clips, 44);
    EXPECT_TRUE(log.Take().empty());
}

TEST(GameSounds, ThunderStretchWithTheAlternative) {
    Log log;
    GameSounds s(log);
    s.PlayGameSound(kSoundThunder, false);
    s.SetAlternative(true);
    s.PlayGameSound(kSoundThunder, false);
    s.PlayGameSound(kSoundButton, false);
    // Only the thunder changes with the alternative, from the whole sound to a stretch; the button
    // plays as before.
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"play 18", "stretch 18 4.156-10.397", "play 3"}));
}

TEST(GameSounds, Music) {
    Log log;
    GameSounds s(log);
    s.NormalMusic();
    s.NormalMusic();
    // Two calls leave one set of lines: music already playing is not started again.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"loop 0", "stop 16", "stop 17"}));
    // Another seat's tension waits while the own seat is played for.
    s.TensionMusic(false, true);
    EXPECT_TRUE(log.Take().empty());
    s.TensionMusic(false, false);
    s.TensionMusic(true, false);
    // Again one set for two calls, so the tension music does not restart from its beginning.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"stop 0", "stop 16", "loop 17"}));
    s.ChooseMusic(false, false);
    EXPECT_EQ(s.CurrentMusic(), 0);
    log.Take();
    s.ChooseMusic(true, false);
    EXPECT_EQ(s.CurrentMusic(), 17);
}

TEST(GameSounds, AlarmOncePerArrivalAtFrame8) {
    Log log;
    GameSounds s(log);
    struct Step {
        bool watching;
        int frame;
    };
    // Frame 8 is reached in three separate runs, yet two alarms are expected. Staying on 8 does
    // not repeat the sound, and one of the two breaks between the runs does not arm it again.
    const Step steps[] = {{true, 7}, {true, 8}, {true, 8}, {true, 8}, {false, 3},
                          {true, 8}, {true, 9}, {true, 8}, {true, 8}};
    for (const Step& st : steps) s.AlarmStep(st.watching, st.frame);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"play 14", "play 14"}));
}

TEST(IdleMotions, OneTwoOneThreeFifteenSecondsApart) {
    int counter = 0;
    uint32_t last = 1000;
    std::vector<int> motions;
    std::vector<uint32_t> at;
    // 80 seconds hold five waits of 15 seconds but not six, so exactly five motions are due.
    for (uint32_t now = 1000; now < 1000 + 80000; now += 500)
        if (auto m = IdleDue(counter, last, now)) motions.push_back(*m), at.push_back(now);
    // The fifth motion shows the pattern of four starting over.
    EXPECT_EQ(motions, (std::vector<int>{1, 2, 1, 3, 1}));
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], kIdleIntervalMs);
}

TEST(IdleMotions, TickWrapsAround) {
    int counter = 0;
    uint32_t last = 0xFFFFF000u;
    EXPECT_FALSE(IdleDue(counter, last, 0x00000010u));  // 4112 ms later
    // Exactly one interval is enough. The sum wraps past zero, and the unsigned difference still
    // gives the true time.
    EXPECT_EQ(IdleDue(counter, last, 0xFFFFF000u + kIdleIntervalMs), 1);
    EXPECT_EQ(last, 0xFFFFF000u + kIdleIntervalMs);
}

}  // namespace
