// Every mahjong message decoder on one message; the first byte steers the id
// so that each decoder sees its own kind of message most of the time. What
// decodes indexes the game's tables in range and encodes back stably.
#include <iterator>
#include <vector>

#include "MahjongCheck.h"
#include "bytes/Bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckMahjongMessage(std::span(data, size));
    if (size < 1) return 0;
    constexpr int32_t kIds[] = {35000, 35001, 35003, 35004, 35005, 35006, 35007, 35008,
                                35009, 35010, 35011, 35012, 35013, 35014, 35015, 35016,
                                35017, 35018, 35019, 35020, 35021, 35022, 35023, 35024,
                                35025, 35026, 35027, 35029, 35030, 35031, 35032};
    const int32_t id = kIds[data[0] % std::size(kIds)];
    std::vector<uint8_t> msg(data + 1, data + size);
    if (msg.size() < 8) msg.resize(8);
    bytes::Writer w(msg);
    w.I32(0, id);
    if (data[0] & 0x80) w.I32(4, int32_t(msg.size()));
    fuzz::CheckMahjongMessage(msg);
    return 0;
}
