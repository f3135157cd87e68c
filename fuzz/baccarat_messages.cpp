// Every baccarat message decoder on one message; the first byte steers the
// id so that each decoder sees its own kind of message most of the time.
#include <cstdlib>
#include <iterator>

#include "BaccaratCheck.h"
#include "BaccaratMessages.h"
#include "bytes/Bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckBaccaratMessage(std::span(data, size));
    if (size < 1) return 0;
    using namespace baccarat;
    constexpr std::pair<int32_t, size_t> kIds[] = {
        {kSeatJoin, kSeatJoinSize},     {kSeatLeave, kSeatSize},
        {kWaitSync, kWaitSyncSize},     {kBettingOpen, kBettingOpenSize},
        {kRoundState, kRoundStateSize}, {kCards, kCardsSize},
        {kSeatChip, kSeatChipSize},     {kSeatCleared, kSeatSize},
        {kSeatAreaBack, kSeatAreaSize}, {kSeatRebet, kSeatRebetSize},
        {kNotice, kNoticeSize},         {kSeatReady, kSeatSize},
        {kLogin, kLoginSize},           {kClearArea, kSeatAreaSize},
    };
    const auto [id, want] = kIds[data[0] % std::size(kIds)];
    std::vector<uint8_t> msg(data + 1, data + size);
    // Most inputs take their id's size.
    if (data[0] & 0x80) msg.resize(want);
    if (msg.size() < 8) msg.resize(8);
    bytes::Writer(msg).I32(0, id);
    fuzz::CheckBaccaratMessage(msg);
    return 0;
}
