#pragma once
// Playing a .wav file. Without Qt Multimedia or an audio device it reports
// failure. A test hook takes the calls instead.
#include <functional>
#include <string>
#include <string_view>

namespace win {

constexpr unsigned SND_SYNC = 0x0;
constexpr unsigned SND_ASYNC = 0x1;
constexpr unsigned SND_NODEFAULT = 0x2;
constexpr unsigned SND_LOOP = 0x8;
constexpr unsigned SND_NOSTOP = 0x10;
constexpr unsigned SND_PURGE = 0x40;
constexpr unsigned SND_FILENAME = 0x20000;

// An empty path stops the sound playing. One sound at a time, as on Windows.
bool PlaySound(std::string_view path, unsigned flags);

using SoundHook = std::function<bool(const std::string& path, unsigned flags)>;
SoundHook SetSoundHook(SoundHook hook);

}  // namespace win
