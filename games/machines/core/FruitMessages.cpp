#include "FruitMessages.h"

#include "bytes/Bytes.h"

namespace fruit {

namespace {

bytes::Record Start(int32_t id) {
    bytes::Record rec(kMessageSize);
    auto w = rec.Write();
    w.I32(0, id);
    w.I32(4, int32_t(kMessageSize));
    return rec;
}

bool Whole(std::span<const uint8_t> msg, std::string* why) {
    if (msg.size() >= kMessageSize) return true;
    if (why) *why = "short message of " + std::to_string(msg.size()) + " bytes";
    return false;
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
    if (r.id == kPlay) {
        w.I32(off::kMoney, r.money);
        for (int i = 0; i < kFruits; ++i) w.I32(off::kBets + 4 * size_t(i), r.bets[size_t(i)]);
    } else if (r.id == kDouble) {
        w.I32(off::kMoney, r.money);
        w.I32(off::kWin, r.win);
    }
    return std::move(rec).Take();
}

std::optional<Request> DecodeRequest(std::span<const uint8_t> msg, std::string* why) {
    if (!Whole(msg, why)) return std::nullopt;
    bytes::Reader rd(msg);
    Request r;
    r.id = rd.I32(0);
    if (r.id < kJoin || r.id > kLeave) {
        Fail(why, "unknown message " + std::to_string(r.id));
        return std::nullopt;
    }
    r.handle = rd.I32(off::kHandle);
    r.money = rd.I32(off::kMoney);
    r.win = rd.I32(off::kWin);
    for (int i = 0; i < kFruits; ++i) r.bets[size_t(i)] = rd.I32(off::kBets + 4 * size_t(i));
    return r;
}

std::vector<uint8_t> Encode(const PlayReply& r) {
    auto rec = Start(kPlay);
    auto w = rec.Write();
    w.I32(off::kPool, r.pool);
    w.I32(off::kAward, r.award);
    for (int i = 0; i < kReels; ++i) w.I32(off::kReels + 4 * size_t(i), r.reels[size_t(i)]);
    w.I32(off::kTarget, r.target);
    w.I32(off::kReplyWin, r.win);
    w.I32(off::kLight, r.light);
    w.I32(off::kReset, r.reset);
    return std::move(rec).Take();
}

std::optional<PlayReply> DecodePlayReply(std::span<const uint8_t> msg, std::string* why) {
    if (!Whole(msg, why)) return std::nullopt;
    bytes::Reader rd(msg);
    PlayReply r;
    r.pool = rd.I32(off::kPool);
    r.award = rd.I32(off::kAward);
    for (int i = 0; i < kReels; ++i) {
        r.reels[size_t(i)] = rd.I32(off::kReels + 4 * size_t(i));
        if (r.reels[size_t(i)] < 1 || r.reels[size_t(i)] > 8) {
            Fail(why, "reel symbol " + std::to_string(r.reels[size_t(i)]) + " outside 1-8");
            return std::nullopt;
        }
    }
    r.target = rd.I32(off::kTarget);
    if (r.target < 0 || r.target >= kLamps) {
        Fail(why, "target lamp " + std::to_string(r.target) + " outside 0-29");
        return std::nullopt;
    }
    r.win = rd.I32(off::kReplyWin);
    r.light = rd.I32(off::kLight);
    if (r.light < 0 || r.light > 2) {
        Fail(why, "multiplier light " + std::to_string(r.light) + " outside 0-2");
        return std::nullopt;
    }
    r.reset = rd.I32(off::kReset);
    return r;
}

std::vector<uint8_t> Encode(const DoubleReply& r) {
    auto rec = Start(kDouble);
    auto w = rec.Write();
    w.I32(off::kOutcome, r.outcome);
    w.I32(off::kReset, r.reset);
    return std::move(rec).Take();
}

std::optional<DoubleReply> DecodeDoubleReply(std::span<const uint8_t> msg, std::string* why) {
    if (!Whole(msg, why)) return std::nullopt;
    bytes::Reader rd(msg);
    return DoubleReply{rd.I32(off::kOutcome), rd.I32(off::kReset)};
}

std::vector<uint8_t> EncodeLeaveReply() {
    return std::move(Start(kLeave)).Take();
}

}  // namespace fruit
