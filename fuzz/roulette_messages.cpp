// Every roulette message decoder and the game's round on one message; the
// first byte steers the id so that each decoder sees its own kind of message
// most of the time.
#include <iterator>
#include <vector>

#include "RouletteCheck.h"
#include "bytes/Bytes.h"

namespace {
void Check(std::span<const uint8_t> msg) {
    fuzz::CheckRouletteMessage(msg);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check(std::span(data, size));
    if (size < 1) return 0;
    using namespace roulette;
    constexpr int32_t kIds[] = {kWaitSync,     kBettingOpens, kTableState,
                                kBetsAccepted, kNewRound,     kServerMessage,
                                kResult,       kAllBets,      kAllBets2};
    constexpr size_t kSizes[] = {kBetsSize,   kTableStateSize, kTableStateSize,
                                 kHeaderSize, kBetsSize,       kServerMessageSize,
                                 kResultSize, kBetsSize,       kBetsSize};
    const size_t pick = data[0] % std::size(kIds);
    std::vector<uint8_t> msg(data + 1, data + size);
    if (data[0] & 0x80) msg.resize(kSizes[pick]);
    if (msg.size() < 8) msg.resize(8);
    bytes::Writer w(msg);
    w.I32(0, kIds[pick]);
    if (data[0] & 0xC0) w.I32(4, static_cast<int32_t>(msg.size()));
    Check(msg);
    return 0;
}
