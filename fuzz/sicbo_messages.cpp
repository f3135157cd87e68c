// Every sic bo message decoder on one message; the first byte steers the id
// so that each decoder sees its own kind of message most of the time.
#include <iterator>

#include "SicboMessages.h"
#include "Stable.h"
#include "bytes/Bytes.h"

namespace {

using fuzz::Range;
using fuzz::Stable;

void Seat(int seat) {
    Range(seat, 0, sicbo::kSeats - 1);
}

// Every decoder is tried on the same message whatever its id; a decoder that returns nothing is
// skipped. Values are range-checked first, then each round trip must settle.
void Check(std::span<const uint8_t> msg) {
    using namespace sicbo;
    // Zero passes as well as 1 to 6.
    if (const auto d = DecodeDice(msg))
        for (int die : *d) Range(die, 0, 6);
    if (const auto s = DecodeSeatInfo(msg)) {
        Seat(s->seat);
        Range(static_cast<long long>(s->name.size()), 0, kNameSize);
    }
    if (const auto s = DecodeSeatBets(msg)) Seat(s->seat);
    if (const auto s = DecodeSeatLeft(msg)) Seat(*s);
    if (const auto s = DecodeSeatMessage(msg)) Seat(s->seat);
    if (const auto s = DecodeBets(msg)) Seat(s->seat);
    // The encoder takes separate fields, so the lambda unpacks the decoded struct for it.
    Stable(msg, DecodeRoundStart,
           [](const RoundStart& r) { return EncodeRoundStart(r.table, r.round); });
    Stable(msg, DecodeSeatInfo, EncodeSeatInfo);
    Stable(msg, DecodeSeatBets, EncodeSeatBets);
    Stable(msg, DecodeDice, EncodeDice);
    Stable(msg, DecodeTableCode, EncodeTableCode);
    Stable(msg, DecodeSetAside, EncodeSetAside);
    Stable(msg, DecodeComeBack, EncodeComeBack);
    Stable(msg, DecodeSeatLeft, EncodeSeatLeft);
    Stable(msg, DecodeBets,
           [](const BetsMessage& b) { return EncodeBets(b.id, b.seat, b.ledger); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The untouched input goes first, so ids outside the table are tried as well.
    Check(std::span(data, size));
    if (size < 1) return 0;
    constexpr int32_t kIds[] = {sicbo::kRoundStart,   sicbo::kSeatInfo,  sicbo::kSeatBets,
                                sicbo::kDiceResult,   sicbo::kTableCode, sicbo::kSetAside,
                                sicbo::kWaitNextGame, sicbo::kComeBack,  sicbo::kKeepAlive,
                                sicbo::kSeatLeft,     sicbo::kJoin,      sicbo::kBetsFinal,
                                sicbo::kContinue};
    // The whole byte picks the id, flag bits included: 0x80 is 128, and 128 % 13 = 11 gives
    // kBetsFinal.
    const int32_t id = kIds[data[0] % std::size(kIds)];
    std::vector<uint8_t> msg(data + 1, data + size);
    // Most inputs take their id's exact size and length word.
    if (data[0] & 0x80) msg.resize(sicbo::ExpectedSize(id));
    // The id and the length word fill bytes 0 to 7, so both writes need eight bytes; shorter
    // messages are padded with zeros.
    if (msg.size() < 8) msg.resize(8);
    bytes::Writer w(msg);
    w.I32(0, id);
    // Written after the last resize so that it holds the final size. With both bits clear the word
    // keeps the input's own bytes, which also tries lengths that disagree with the message.
    if (data[0] & 0x40 || data[0] & 0x80) w.I32(4, static_cast<int32_t>(msg.size()));
    Check(msg);
    return 0;
}
