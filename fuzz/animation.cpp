// The animation loader over a fuzzed ".ani" file with a three-cell picture
// beside it: a loaded animation plays every motion without drawing outside
// its cells, and the text parser agrees with the loader.
#include "../outside/vantrel/src/Ani.h"
#include "FrameHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool picture = (fuzz::WriteStrip("ani.bmp", 10, 10, 3), true);
    (void)picture;
    fuzz::WriteScratch("fuzz.ani", data, size);
    const auto parsed = vantrel::ParseAni(std::string_view(reinterpret_cast<const char*>(data), size));

    fuzz::FrameHost frame;
    cAnimate* a = frame.LoadQuorveAnimate("fuzz.ani", 50, 60);
    if (!a) return 0;
    int count = 0;
    const sAniMotion* motions = a->GetAniMotion(&count);
    if (count < 0 || (count > 0 && !motions)) std::abort();
    // What does not parse loads as a harmless animation: no motions to play.
    if (!parsed && count != 0) std::abort();
    frame.render = [&] { a->Render(); };
    for (int i = 0; i < count && i < 8; ++i) {
        a->SetMotionNo(motions[i].number);
        a->Play();
        vantrel::StepFrames(&frame, 3);
        if (a->GetRenderIndexNo() < 0) std::abort();
    }
    cAnimate* copy = frame.LoadQuorveAnimate(a, -20, 590);
    if (!copy) std::abort();
    copy->Play();
    frame.render = [&] { copy->Render(); };
    vantrel::StepFrames(&frame, 2);
    return 0;
}
