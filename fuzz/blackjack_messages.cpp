// The blackjack decoders of both programs and of the table server on a run of
// messages; each message's first byte steers its id, the second its length,
// so that the table walks through its round.
#include <cstdlib>
#include <iterator>

#include "BlackjackCheck.h"
#include "BlackjackTable.h"
#include "bytes/Bytes.h"

namespace {

using namespace blackjack;
using fuzz::bj::CheckIncoming;
using fuzz::bj::Must;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int32_t kIds[] = {
        kBetOpen,   kPause,         kSnapshot, kOtherBets, kStep,    kJoinAccepted, kSeatLeft,
        kSeatTaken, kDeal,          kSettings, kHistory,   kShoe,    68004,         kJoin,
        kJoined,    kBetsConfirmed, kBoxBet,   kAction,    kWaiting, kLeave,        kCardsShown};
    bjserver::TableSettings s018;
    bjserver::TableSettings s010;
    s010.variant = &Game010();
    s010.ownSeat = 3;
    s010.bots = {{1, 100, 1000, "b1"}, {5, 500, 1000, "b5"}};
    bjserver::BlackjackTable t018(s018, 1), t010(s010, 2);
    History h018, h010;
    int64_t now = 0;
    size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t steer = data[at], len = data[at + 1];
        at += 2;
        const size_t n = std::min<size_t>(len, size - at);
        std::vector<uint8_t> msg(data + at, data + at + n);
        at += n;
        if (msg.size() < 8) msg.resize(8);
        bytes::Writer w(msg);
        w.I32(0, kIds[steer % std::size(kIds)]);
        w.I32(4, int32_t(msg.size()));
        if (steer & 0x80) msg.resize(msg.size() + 160);  // long enough for any message
        CheckIncoming(Game018(), msg, h018);
        CheckIncoming(Game010(), msg, h010);
        for (const auto* v : {&Game018(), &Game010()})
            if (const auto out = DecodeOutgoing(*v, msg))
                Must(DecodeOutgoing(*v, EncodeOutgoing(*v, *out)).has_value());
        now += steer & 0x0F;
        for (auto* t : {&t018, &t010}) {
            for (const auto& m : t->Handle(msg, now))
                Must(ReadHeader(m) && ReadHeader(m)->length == int32_t(m.size()));
            (void)t->Tick(now);
        }
    }
    return 0;
}
