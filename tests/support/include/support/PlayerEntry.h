// A player entry of the player list (15006) and of a state change (15012) as
// tests write them. Header only, so the protocol's own tests include it
// without linking the rest of the kit.
#pragma once

#include <cstdint>
#include <string>

#include "wire/Records.h"

namespace support {

inline sPlayerEntry MakePlayerEntry(std::string name, uint8_t state, uint8_t member = 0,
                                    uint8_t sex = 0) {
    sPlayerEntry e;
    e.name = std::move(name);
    e.state = state;
    e.member = member;
    e.sex = sex;
    return e;
}

}  // namespace support
