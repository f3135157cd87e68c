// The digit-strip loader over a fuzzed picture file: whatever it holds, a
// loaded strip shows numbers of every sign and size within the surface.
#include <fuzzer/FuzzedDataProvider.h>

#include <limits>

#include "FrameHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int digits = in.ConsumeIntegralInRange<int>(-2, 20);
    const int start = in.ConsumeIntegral<int>();
    const int h = in.ConsumeIntegralInRange<int>(-1, 3);
    const int v = in.ConsumeIntegralInRange<int>(-1, 3);
    const int64_t number = in.ConsumeIntegral<int64_t>();
    const std::vector<uint8_t> file = in.ConsumeRemainingBytes<uint8_t>();
    fuzz::WriteScratch("fuzz.bmp", file.data(), file.size());

    fuzz::FrameHost frame;
    cNumberImage* n = frame.LoadNumber("fuzz.bmp", digits, start, h, v, false, 0xFF00FF00, 25);
    if (!n) return 0;
    n->SetNumber(number);
    n->SetAppear(790, 595);
    n->SetFillZero(true);
    if (n->GetWidth() < 0 || n->GetHeight() < 0) std::abort();
    frame.render = [&] { n->Render(); };
    vantrel::StepFrames(&frame, 1);
    cNumberImage* copy = frame.LoadNumberImage(n, digits + 1, start, 2, 2, false, 0xFF00FF00, 25);
    if (!copy) std::abort();
    // The smallest number has no negative; it is shown as it is.
    copy->SetNumber(number == std::numeric_limits<int64_t>::min() ? number : -number);
    copy->SetAppear(-5, -5);
    frame.render = [&] { copy->Render(); };
    vantrel::StepFrames(&frame, 1);
    return 0;
}
