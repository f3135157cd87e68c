// What every slot message decoder promises, checked on one message.
#pragma once

#include <cstdlib>

#include "SlotMessages.h"
#include "Stable.h"

namespace fuzz {

inline void CheckSlotMessage(std::span<const uint8_t> msg) {
    if (const auto s = slot::DecodeSpinResult(msg)) {
        // The symbols are unsigned bytes, so only the upper bound needs a test.
        for (uint8_t c : s->symbols)
            if (c > slot::kMaxSymbol) std::abort();
    }
    if (const auto b = slot::DecodeBonusResult(msg)) {
        // The egg is an index from 0 to 3 for kinds 2 and 3 only; for other kinds its value is not
        // checked.
        if ((b->kind == 2 || b->kind == 3) && (b->egg < 0 || b->egg > 3)) std::abort();
    }
    if (const auto g = slot::DecodeFreeSpinUpdate(msg)) {
        // This is a count, so kLines itself is allowed.
        if (g->grant.lines < 0 || g->grant.lines > int32_t(slot::kLines)) std::abort();
    }
    Stable(msg, slot::DecodeSlotSetup, slot::EncodeSlotSetup);
    Stable(msg, slot::DecodeSpinResult, slot::EncodeSpinResult);
    Stable(msg, slot::DecodeBonusStart, slot::EncodeBonusStart);
    Stable(msg, slot::DecodeBonusResult, slot::EncodeBonusResult);
    // The decoder's result is read as a BonusResult but the encoder takes only its grant, so the
    // lambda passes that part on and the other fields play no part in the comparison.
    Stable(msg, slot::DecodeFreeSpinUpdate,
           [](const slot::BonusResult& r) { return slot::EncodeFreeSpinUpdate(r.grant); });
    Stable(msg, slot::DecodePoolUpdate, slot::EncodePoolUpdate);
}

}  // namespace fuzz
