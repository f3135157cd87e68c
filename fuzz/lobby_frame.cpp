// Lobby packet reassembly: the stream is fed whole and again cut at points the
// input chooses; every payload is whole, in bounds, and the cut never changes
// what comes out while no total word was out of range. A payload the input
// carries must also come back unchanged through Frame and Unframe.
#include "wire/NetFrame.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

namespace {

struct Outcome {
    std::vector<std::vector<uint8_t>> payloads;
    wire::FeedStats stats;
};

void Add(wire::FeedStats& total, const wire::FeedStats& s) {
    total.packets += s.packets;
    total.corrupt += s.corrupt;
    total.malformed += s.malformed;
}

Outcome Run(std::span<const uint8_t> stream, const std::vector<size_t>& cuts) {
    static wire::Reassembler r;  // 21 KB; reused, reset per run
    r.Reset();
    Outcome out;
    auto feed = [&](std::span<const uint8_t> bytes) {
        Add(out.stats, r.Feed(bytes, [&](std::span<const uint8_t> p) {
            if (p.size() > wire::kMaxPayload) std::abort();
            out.payloads.emplace_back(p.begin(), p.end());
        }));
    };
    size_t pos = 0;
    for (size_t cut : cuts) {
        const size_t n = std::min(cut, stream.size() - pos);
        feed(stream.subspan(pos, n));
        pos += n;
    }
    feed(stream.subspan(pos));
    if (r.Remainder() > wire::kReassemblySize) std::abort();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<size_t> cuts(in.ConsumeIntegralInRange<size_t>(0, 16));
    for (auto& c : cuts) c = in.ConsumeIntegralInRange<size_t>(0, 2 * wire::kMaxPacket);
    const std::vector<uint8_t> stream = in.ConsumeRemainingBytes<uint8_t>();

    const Outcome whole = Run(stream, {});
    const Outcome split = Run(stream, cuts);
    if (whole.stats.malformed == 0 && split.stats.malformed == 0) {
        if (whole.payloads != split.payloads || whole.stats.corrupt != split.stats.corrupt) std::abort();
    }

    // The first bytes as a payload of our own: framed, it must come back.
    const size_t len = std::min(stream.size(), wire::kMaxSendPayload);
    std::vector<uint8_t> packet(len + wire::kHeaderSize);
    const size_t n = wire::Frame(std::span(stream.data(), len), packet);
    if (len == 0) {
        if (n != 0) std::abort();
        return 0;
    }
    if (n != len + wire::kHeaderSize) std::abort();
    std::array<uint8_t, wire::kMaxPayload> back{};
    if (wire::Unframe(packet, back) != wire::Verdict::Ok) std::abort();
    if (!std::equal(stream.begin(), stream.begin() + long(len), back.begin())) std::abort();
    return 0;
}
