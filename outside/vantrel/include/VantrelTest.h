// The library's test mode: frames stepped by the caller, sounds recorded,
// the surface saved as PNG. Turn it on before Initial.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Vantrel.h"

namespace vantrel {

// No frame timer, no audio device, no real window needed. Also on when the
// environment holds CASINO_VANTREL_TEST=1.
void SetTestMode(bool on);
bool TestMode();

// Runs LogicFrame then RenderFrame count times and delivers pending server
// messages before each frame, as the timer would.
void StepFrames(cVantrel* frame, int count = 1);

// The surface as 16-bit RGB565 pixels, row by row.
const std::vector<uint16_t>& SurfacePixels(cVantrel* frame);
uint16_t Pixel(cVantrel* frame, int x, int y);
bool SavePng(cVantrel* frame, const std::string& path);

struct SoundEvent {
    std::string what;  // "load", "play", "loop", "stretch", "stop", "volume"
    int slot = 0;
    std::string file;
    int value = 0;  // "stretch": its start in milliseconds; "volume": the volume
    int until = 0;  // "stretch": its end in milliseconds
};
const std::vector<SoundEvent>& SoundLog(cVantrel* frame);

// Waits (processing Qt events) until the connection has logged in, or the
// time-out in real milliseconds passes.
bool WaitConnected(cVantrel* frame, int timeoutMs);
// Processes Qt events until count messages were delivered to ReceivePacket.
bool WaitDelivered(cVantrel* frame, int count, int timeoutMs);
int Delivered(cVantrel* frame);

}  // namespace vantrel

namespace vantrel {
// The media folder of every frame from now on, whatever its game number;
// empty goes back to the program's own.
void SetTestSourcePath(const std::string& path);
// The program folder (media folders Game%03d inside it), instead of the
// test program's; empty goes back to it.
void SetTestProgramFolder(const std::string& path);
}  // namespace vantrel
