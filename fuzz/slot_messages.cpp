// Every slot message decoder on one message; the first byte steers the id so
// that each decoder sees its own kind of message most of the time.
#include "SlotCheck.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckSlotMessage(std::span(data, size));
    if (size < 1) return 0;
    constexpr int32_t kIds[] = {slot::kSlotSetup,    slot::kSpinResult,      slot::kBonusStart, slot::kBonusResult,
                                slot::kPlayEnd,      slot::kVersionError,    slot::kFreeSpinUpdate, slot::kPoolUpdate};
    std::vector<uint8_t> msg(data + 1, data + size);
    if (msg.size() < 8) msg.resize(8);
    slot::PutInt32(msg, 0, kIds[data[0] % std::size(kIds)]);
    if (data[0] & 0x80) slot::PutInt32(msg, 4, int32_t(msg.size()));  // a true length word
    fuzz::CheckSlotMessage(msg);
    return 0;
}
