// Every roulette message decoder on one message; the first byte steers the
// id so that each decoder sees its own kind of message most of the time.
#include <cstdlib>
#include <iterator>

#include "RouletteMessages.h"
#include "bytes/Bytes.h"

namespace {

template <class T>
const T& Must(const std::optional<T>& v) {
    if (!v) std::abort();
    return *v;
}

// Decoded, written back and decoded again gives the same bytes.
template <class Decode, class Encode>
void Stable(std::span<const uint8_t> msg, Decode decode, Encode encode) {
    const auto first = decode(msg);
    if (!first) return;
    const auto once = encode(*first);
    const auto twice = encode(Must(decode(once)));
    if (once != twice) std::abort();
}

void Check(std::span<const uint8_t> msg) {
    using namespace roulette;
    if (const auto r = DecodeResult(msg))
        if (r->number < 0 || r->number > 36 || r->style < 0 || r->style > 4) std::abort();
    const auto id = MessageIdOf(msg).value_or(0);
    Stable(msg, DecodeResult, EncodeResult);
    Stable(msg, DecodeServerMessage, EncodeServerMessage);
    Stable(msg, DecodeTableState, [id](const TableState& s) { return EncodeTableState(id, s); });
    Stable(msg, DecodeBets, [id](const Ledger& l) { return EncodeBets(id, l); });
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
