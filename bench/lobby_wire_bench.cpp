// The lobby's packet framing: mask+transmit and receive+verify+unmask of a
// stream of realistic lobby packets, next to a plain memcpy of the same bytes.
// Payload sizes follow what the lobby sees: short int messages, player states,
// chat lines, talk lines and the large table lists (8 to 888 bytes).
#include "wire/NetFrame.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kSizes[] = {8, 12, 12, 36, 36, 36, 60, 176, 220, 300, 876, 888};
constexpr size_t kPackets = 4096;
constexpr size_t kReadSize = 4096;  // bytes a socket read hands over

struct Stream {
    std::vector<std::vector<uint8_t>> payloads;
    std::vector<uint8_t> wire;  // every packet, back to back
    size_t payloadBytes = 0;
};

const Stream& Packets() {
    static const Stream s = [] {
        Stream st;
        uint32_t seed = 12345;
        std::vector<uint8_t> frame(wire::kFrameSize);
        for (size_t i = 0; i < kPackets; ++i) {
            std::vector<uint8_t> p(kSizes[i % std::size(kSizes)]);
            for (auto& b : p) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
            const size_t n = wire::Frame(p, frame);
            st.wire.insert(st.wire.end(), frame.begin(), frame.begin() + std::ptrdiff_t(n));
            st.payloadBytes += p.size();
            st.payloads.push_back(std::move(p));
        }
        return st;
    }();
    return s;
}

// The baseline: the same packet bytes copied in socket-read sized pieces.
void BM_Memcpy(benchmark::State& state) {
    const auto& s = Packets();
    std::vector<uint8_t> dst(kReadSize);
    for (auto _ : state) {
        for (size_t pos = 0; pos < s.wire.size(); pos += kReadSize) {
            const size_t n = std::min(kReadSize, s.wire.size() - pos);
            std::memcpy(dst.data(), s.wire.data() + pos, n);
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.wire.size()));
}
BENCHMARK(BM_Memcpy);

void BM_FrameMask(benchmark::State& state) {
    const auto& s = Packets();
    std::vector<uint8_t> frame(wire::kFrameSize);
    for (auto _ : state) {
        for (const auto& p : s.payloads) {
            benchmark::DoNotOptimize(wire::Frame(p, frame));
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.wire.size()));
}
BENCHMARK(BM_FrameMask);

// Socket reads of 4 KiB through the reassembler: packets split over reads,
// each verified and unmasked and handed to a sink that looks at it.
void BM_ReceiveUnmask(benchmark::State& state) {
    const auto& s = Packets();
    wire::Reassembler r;
    size_t bytes = 0, bad = 0;
    for (auto _ : state) {
        for (size_t pos = 0; pos < s.wire.size(); pos += kReadSize) {
            const size_t n = std::min(kReadSize, s.wire.size() - pos);
            const auto stats = r.Feed({s.wire.data() + pos, n}, [&](std::span<const uint8_t> payload) {
                bytes += payload.size();
                benchmark::DoNotOptimize(payload.data());
            });
            bad += size_t(stats.corrupt + stats.malformed);
        }
    }
    if (bad != 0 || r.Remainder() != 0 || bytes != s.payloadBytes * size_t(state.iterations()))
        state.SkipWithError("the stream did not come back whole");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.wire.size()));
}
BENCHMARK(BM_ReceiveUnmask);

// One packet at a time, as a fast server's small replies arrive.
void BM_UnframeOne(benchmark::State& state) {
    const size_t len = size_t(state.range(0));
    std::vector<uint8_t> payload(len, 0x5A), frame(wire::kFrameSize);
    const size_t n = wire::Frame(payload, frame);
    std::array<uint8_t, wire::kMaxPayload> out{};
    for (auto _ : state) {
        if (wire::Unframe({frame.data(), n}, out) != wire::Verdict::Ok) state.SkipWithError("check failed");
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(BM_UnframeOne)->Arg(8)->Arg(36)->Arg(176)->Arg(888);

}  // namespace
