// Every machine-game decoder on one message; the first byte steers the id
// to 35000-35004 so that each decoder sees its own kind most of the time.
#include <cstdint>
#include <vector>

#include "MachineCheck.h"
#include "bytes/Bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> msg(data + 1, data + size);
    if (msg.size() >= 4) bytes::Writer(msg).I32(0, 35000 + data[0] % 5);
    fuzz::CheckFruitMessage(msg);
    fuzz::CheckPokerMessage(msg);
    return 0;
}
