// The game-frame library's receive path: the stream from the game server is
// framed whole and again cut where the input says; both give the same
// messages, each exactly as long as its length word and within the buffer.
// Each message then goes through the decoders of every game that registers
// them (GameDecoders.h).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

#include "GameDecoders.h"
#include "vantrel/Wire.h"

namespace {

struct Outcome {
    std::vector<std::vector<uint8_t>> messages;
    bool broken = false;
    size_t dropped = 0;
};

Outcome Run(std::span<const uint8_t> stream, const std::vector<size_t>& cuts, size_t max) {
    vantrel::wire::Reader reader(max);
    Outcome out;
    auto deliver = [&](std::span<const uint8_t> m) {
        if (m.size() < vantrel::wire::kHeaderSize || m.size() > max) std::abort();
        if (size_t(vantrel::wire::Word(m, 4)) != m.size()) std::abort();
        out.messages.emplace_back(m.begin(), m.end());
    };
    size_t pos = 0;
    for (size_t cut : cuts) {
        const size_t n = std::min(cut, stream.size() - pos);
        reader.Feed(stream.subspan(pos, n), deliver);
        pos += n;
    }
    reader.Feed(stream.subspan(pos), deliver);
    out.broken = reader.Broken();
    out.dropped = reader.Dropped();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (fuzz::RegisteredGames().empty()) std::abort();  // a registration was dropped
    FuzzedDataProvider in(data, size);
    // A small buffer now and then, so that oversized messages are common.
    const size_t max =
        in.ConsumeBool() ? vantrel::wire::kMaxMessage : in.ConsumeIntegralInRange<size_t>(16, 256);
    std::vector<size_t> cuts(in.ConsumeIntegralInRange<size_t>(0, 16));
    for (auto& c : cuts) c = in.ConsumeIntegralInRange<size_t>(0, 512);
    const std::vector<uint8_t> stream = in.ConsumeRemainingBytes<uint8_t>();

    const Outcome whole = Run(stream, {}, max);
    const Outcome split = Run(stream, cuts, max);
    if (whole.messages != split.messages || whole.broken != split.broken ||
        whole.dropped != split.dropped)
        std::abort();
    for (const auto& m : whole.messages) fuzz::CheckEveryGame(m);
    return 0;
}
