/*
 * Turns poker requests and replies into fixed 88-byte messages and back. The encoders write just
 * the fields that belong to the id, while the decoders read the same set of words whatever the id,
 * so a caller has to look at the id before using the rest. A message that fails its checks comes
 * back as nullopt.
 */
#include "PokerMessages.h"

namespace poker {

std::vector<uint8_t> Encode(const Request& r) {
    auto rec = Messages::Start(r.id);
    auto w = rec.Write();
    w.I32(off::kHandle, r.handle);
    if (r.id == kDeal || r.id == kDraw) {
        w.I32(off::kBet, r.bet);
        machines::PutWords(w, off::kCards, r.cards);
    }
    // Holds travel with a draw alone. A double-up request therefore carries no more than its
    // handle.
    if (r.id == kDraw) machines::PutWords(w, off::kHolds, r.holds);
    return std::move(rec).Take();
}

std::optional<Request> DecodeRequest(std::span<const uint8_t> msg, std::string* why) {
    auto r = Messages::RequestHead<Request>(msg, kJoin, kLeave, why);
    if (!r) return std::nullopt;
    bytes::Reader rd(msg);
    r->bet = rd.I32(off::kBet);
    r->holds = machines::GetWords<kHandCards>(rd, off::kHolds);
    r->cards = machines::GetWords<kHandCards>(rd, off::kCards);
    return r;
}

std::vector<uint8_t> Encode(const Reply& r) {
    auto rec = Messages::Start(r.id);
    auto w = rec.Write();
    if (r.id == kDeal) w.I32(off::kPool, r.pool);
    if (r.id == kDraw) {
        w.I32(off::kMoney, r.money);
        w.I32(off::kWin, r.win);
        w.I32(off::kJackpot, r.jackpot);
    }
    if (r.id == kDeal || r.id == kDraw) machines::PutWords(w, off::kCards, r.cards);
    if (r.id == kDouble) w.I32(off::kOutcome, r.outcome);
    w.I32(off::kReset, r.reset);
    return std::move(rec).Take();
}

std::optional<Reply> DecodeReply(std::span<const uint8_t> msg, std::string* why) {
    // The reply ids 35001 to 35003 are consecutive, so one range test covers them and turns away
    // join and leave.
    const auto id = Messages::IdWithin(msg, kDeal, kDouble, "not a reply: ", why);
    if (!id) return std::nullopt;
    bytes::Reader rd(msg);
    Reply r;
    r.id = *id;
    r.pool = rd.I32(off::kPool);
    r.money = rd.I32(off::kMoney);
    r.win = rd.I32(off::kWin);
    r.jackpot = rd.I32(off::kJackpot);
    r.cards = machines::GetWords<kHandCards>(rd, off::kCards);
    r.outcome = rd.I32(off::kOutcome);
    r.reset = rd.I32(off::kReset);
    // A double-up reply is encoded without cards, so its card words go unchecked. In the other two
    // a 52 would pass for the card back once it became a sprite frame.
    if (r.id != kDouble)
        for (const int32_t c : r.cards)
            if (!machines::InRange(c, 0, kDeckCards - 1, "card", why)) return std::nullopt;
    return r;
}

std::vector<uint8_t> EncodeLeaveReply() {
    return Messages::Bare(kLeave);
}

}  // namespace poker
