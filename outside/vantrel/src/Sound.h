// Numbered sound slots. Recorded (not played) in the test mode; every sound
// reports "ended" when there is no audio output.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "VantrelTest.h"

namespace vantrel {

class SoundBank {
public:
    explicit SoundBank(bool record);
    ~SoundBank();
    // Decided when the library starts: recorded in the test mode, else played
    // when there is an audio output.
    void Record(bool record);
    bool Load(int slot, const std::filesystem::path& file);
    void Volume(int slot, int volume);
    void Play(int slot, bool loop);
    void PlayStretch(int slot, float from, float to);
    void Stop(int slot);
    bool Playing(int slot);
    const std::vector<SoundEvent>& Log() const { return log_; }

private:
    struct Slot;
    Slot* Find(int slot);
    bool record_;
    bool device_ = false;
    std::map<int, std::unique_ptr<Slot>> slots_;
    std::vector<SoundEvent> log_;
};

}  // namespace vantrel
