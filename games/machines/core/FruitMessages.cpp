/*
 * Packs requests and replies into fixed-size byte messages and unpacks them again. The encoders
 * start a message with its id and write the fields that kind carries. The decoders check the
 * message before reading the fields at the same offsets, and return nothing when they refuse it.
 */
#include "FruitMessages.h"

namespace fruit {

using machines::InRange;

std::vector<uint8_t> Encode(const Request& r) {
    auto rec = Messages::Start(r.id);
    auto w = rec.Write();
    w.I32(off::kHandle, r.handle);
    // Join and leave carry the handle alone; double-up adds the win at stake instead of the bets.
    if (r.id == kPlay) {
        w.I32(off::kMoney, r.money);
        machines::PutWords(w, off::kBets, r.bets);
    } else if (r.id == kDouble) {
        w.I32(off::kMoney, r.money);
        w.I32(off::kWin, r.win);
    }
    return std::move(rec).Take();
}

std::optional<Request> DecodeRequest(std::span<const uint8_t> msg, std::string* why) {
    auto r = Messages::RequestHead<Request>(msg, kJoin, kLeave, why);
    if (!r) return std::nullopt;
    bytes::Reader rd(msg);
    // Read whatever the id is, so money, win and bets have a meaning just for the kinds that carry
    // them; look at the id first.
    r->money = rd.I32(off::kMoney);
    r->win = rd.I32(off::kWin);
    r->bets = machines::GetWords<kFruits>(rd, off::kBets);
    return r;
}

std::vector<uint8_t> Encode(const PlayReply& r) {
    auto rec = Messages::Start(kPlay);
    auto w = rec.Write();
    w.I32(off::kPool, r.pool);
    w.I32(off::kAward, r.award);
    machines::PutWords(w, off::kReels, r.reels);
    w.I32(off::kTarget, r.target);
    w.I32(off::kReplyWin, r.win);
    w.I32(off::kLight, r.light);
    w.I32(off::kReset, r.reset);
    return std::move(rec).Take();
}

std::optional<PlayReply> DecodePlayReply(std::span<const uint8_t> msg, std::string* why) {
    if (!machines::Whole(msg, kMessageSize, why)) return std::nullopt;
    bytes::Reader rd(msg);
    PlayReply r;
    r.pool = rd.I32(off::kPool);
    r.award = rd.I32(off::kAward);
    r.reels = machines::GetWords<kReels>(rd, off::kReels);
    for (const int32_t s : r.reels)
        if (!InRange(s, 1, 8, "reel symbol", why)) return std::nullopt;
    r.target = rd.I32(off::kTarget);
    // The round uses the target as an index into its lamp table, where 29 is the last entry, so a
    // larger value must not get through.
    if (!InRange(r.target, 0, kLamps - 1, "target lamp", why)) return std::nullopt;
    r.win = rd.I32(off::kReplyWin);
    r.light = rd.I32(off::kLight);
    if (!InRange(r.light, 0, 2, "multiplier light", why)) return std::nullopt;
    r.reset = rd.I32(off::kReset);
    return r;
}

std::vector<uint8_t> Encode(const DoubleReply& r) {
    auto rec = Messages::Start(kDouble);
    auto w = rec.Write();
    w.I32(off::kOutcome, r.outcome);
    w.I32(off::kReset, r.reset);
    return std::move(rec).Take();
}

std::optional<DoubleReply> DecodeDoubleReply(std::span<const uint8_t> msg, std::string* why) {
    if (!machines::Whole(msg, kMessageSize, why)) return std::nullopt;
    bytes::Reader rd(msg);
    // The outcome has no range check because the round has a meaning for any value.
    return DoubleReply{rd.I32(off::kOutcome), rd.I32(off::kReset)};
}

std::vector<uint8_t> EncodeLeaveReply() {
    return Messages::Bare(kLeave);
}

}  // namespace fruit
