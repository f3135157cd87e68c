#include "PokerMessages.h"

#include "bytes/Bytes.h"

namespace poker {

namespace {

bytes::Record Start(int32_t id) {
    bytes::Record rec(kMessageSize);
    auto w = rec.Write();
    w.I32(0, id);
    w.I32(4, int32_t(kMessageSize));
    return rec;
}

void PutCards(bytes::Writer& w, size_t at, const Cards& c) {
    for (int i = 0; i < kHandCards; ++i) w.I32(at + 4 * size_t(i), c[size_t(i)]);
}

Cards GetCards(const bytes::Reader& rd, size_t at) {
    Cards c{};
    for (int i = 0; i < kHandCards; ++i) c[size_t(i)] = rd.I32(at + 4 * size_t(i));
    return c;
}

bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

std::optional<int32_t> MessageIdOf(std::span<const uint8_t> msg) {
    if (msg.size() < 4) return std::nullopt;
    return bytes::Reader(msg).I32(0);
}

std::vector<uint8_t> Encode(const Request& r) {
    auto rec = Start(r.id);
    auto w = rec.Write();
    w.I32(off::kHandle, r.handle);
    if (r.id == kDeal || r.id == kDraw) {
        w.I32(off::kBet, r.bet);
        PutCards(w, off::kCards, r.cards);
    }
    if (r.id == kDraw) PutCards(w, off::kHolds, r.holds);
    return std::move(rec).Take();
}

std::optional<Request> DecodeRequest(std::span<const uint8_t> msg, std::string* why) {
    if (msg.size() < kMessageSize) {
        Fail(why, "short message of " + std::to_string(msg.size()) + " bytes");
        return std::nullopt;
    }
    bytes::Reader rd(msg);
    Request r;
    r.id = rd.I32(0);
    if (r.id < kJoin || r.id > kLeave) {
        Fail(why, "unknown message " + std::to_string(r.id));
        return std::nullopt;
    }
    r.handle = rd.I32(off::kHandle);
    r.bet = rd.I32(off::kBet);
    r.holds = GetCards(rd, off::kHolds);
    r.cards = GetCards(rd, off::kCards);
    return r;
}

std::vector<uint8_t> Encode(const Reply& r) {
    auto rec = Start(r.id);
    auto w = rec.Write();
    if (r.id == kDeal) w.I32(off::kPool, r.pool);
    if (r.id == kDraw) {
        w.I32(off::kMoney, r.money);
        w.I32(off::kWin, r.win);
        w.I32(off::kJackpot, r.jackpot);
    }
    if (r.id == kDeal || r.id == kDraw) PutCards(w, off::kCards, r.cards);
    if (r.id == kDouble) w.I32(off::kOutcome, r.outcome);
    w.I32(off::kReset, r.reset);
    return std::move(rec).Take();
}

std::optional<Reply> DecodeReply(std::span<const uint8_t> msg, std::string* why) {
    if (msg.size() < kMessageSize) {
        Fail(why, "short message of " + std::to_string(msg.size()) + " bytes");
        return std::nullopt;
    }
    bytes::Reader rd(msg);
    Reply r;
    r.id = rd.I32(0);
    if (r.id < kDeal || r.id > kDouble) {
        Fail(why, "not a reply: " + std::to_string(r.id));
        return std::nullopt;
    }
    r.pool = rd.I32(off::kPool);
    r.money = rd.I32(off::kMoney);
    r.win = rd.I32(off::kWin);
    r.jackpot = rd.I32(off::kJackpot);
    r.cards = GetCards(rd, off::kCards);
    r.outcome = rd.I32(off::kOutcome);
    r.reset = rd.I32(off::kReset);
    if (r.id != kDouble)
        for (const int32_t c : r.cards)
            if (c < 0 || c >= kDeckCards) {
                Fail(why, "card " + std::to_string(c) + " outside 0-51");
                return std::nullopt;
            }
    return r;
}

std::vector<uint8_t> EncodeLeaveReply() {
    return std::move(Start(kLeave)).Take();
}

}  // namespace poker
