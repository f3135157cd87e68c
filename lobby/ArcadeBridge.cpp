#include "ArcadeBridge.h"

#include <atomic>
#include <climits>
#include <deque>
#include <mutex>
#include <string>

namespace {
constexpr int64_t kSlotEmpty = INT64_MIN;  // the amount slot holds nothing
}  // namespace

// What both threads reach. The posted tasks hold it, so that a task that
// runs after the bridge has gone finds it closed instead of a freed object.
struct cArcadeBridge::Shared {
    sArcadeBridgeHost host;
    std::mutex mutex;
    std::deque<Change> changes;
    bool closed = false;  // GUI thread, under the mutex
    std::atomic<bool> live{false};
    std::atomic<int64_t> amount{kSlotEmpty};

    // GUI thread: applies every change posted so far, in order; the number
    // applied.
    int Apply() {
        int applied = 0;
        for (;;) {
            Change c{};
            {
                std::lock_guard lock(mutex);
                if (closed || changes.empty()) return applied;
                c = changes.front();
                changes.pop_front();
            }
            ++applied;
            int32_t& credit = host.credit();
            switch (c.kind) {
                case Kind::CoinsIn:
                    credit += c.value;
                    break;
                case Kind::CoinsPaid:
                    // The hopper's progress is a difference, so changes the server
                    // made meanwhile stay.
                    credit = credit > c.value ? credit - c.value : 0;
                    break;
                case Kind::PayoutStopped:
                    break;  // the unpaid coins stay; show and report them
                case Kind::PayoutRequest:
                    amount.store(credit);
                    continue;
            }
            host.showMoney();
            host.queueCreditReport(credit);
        }
    }
};

size_t ArcadeLogFileLimit(int megabytes) {
    return megabytes >= 1 && megabytes <= 4096 ? size_t(megabytes) << 20 : kDefaultLogFileLimit;
}

cArcadeBridge::cArcadeBridge(sArcadeBridgeHost host) : shared_(std::make_shared<Shared>()) {
    shared_->host = std::move(host);
}

cArcadeBridge::~cArcadeBridge() {
    Release();
    std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    shared_->changes.clear();
}

void cArcadeBridge::SetCreditLive() {
    shared_->live.store(true);
}

void cArcadeBridge::PayoutOver(int) {}

void cArcadeBridge::TimeInterrup() {
    Step(false);
}

void cArcadeBridge::Post(Kind kind, int32_t value) {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->closed) return;
        shared_->changes.push_back({kind, value});
    }
    if (shared_->host.post) shared_->host.post([s = shared_] { s->Apply(); });
}

void cArcadeBridge::Step(bool last) {
    if (!shared_->live.load()) return;
    if (payout_ == Payout::Requested) {
        const int64_t amount = shared_->amount.exchange(kSlotEmpty);
        if (amount != kSlotEmpty) {
            if (amount > 0) {
                SetPayOutCoin(static_cast<unsigned>(amount));
                hopperSeen_ = GetHopperState();
                payout_ = Payout::Paying;
            } else {
                payout_ = Payout::Idle;
            }
        }
    }
    if (payout_ == Payout::Paying) {
        const int32_t state = GetHopperState();
        if (state == -1) {
            // Time-out: the coins not paid stay credit, and the chip forgets
            // them so that the next payout pays them only once.
            const int32_t owed = TakeOwedCoin();
            if (hopperSeen_ > owed) Post(Kind::CoinsPaid, hopperSeen_ - owed);
            LogEvent("Hopper owes " + std::to_string(owed) + ", kept as credit");
            Post(Kind::PayoutStopped, owed);
            payout_ = Payout::Idle;
        } else {
            if (state < hopperSeen_) Post(Kind::CoinsPaid, hopperSeen_ - state);
            hopperSeen_ = state;
            if (state == 0) payout_ = Payout::Idle;
        }
    }
    if (payout_ == Payout::Idle || last) {
        if (const int n = GetCoinIn(); n != 0) Post(Kind::CoinsIn, n);
        if (const int late = GetLatePaidCoin(); late != 0) {
            LogEvent("Hopper paid " + std::to_string(late) + " late");
            Post(Kind::CoinsPaid, late);
        }
    }
    if (!last && payout_ == Payout::Idle && (GetButtonDown('C') & kPayoutButton)) {
        payout_ = Payout::Requested;
        Post(Kind::PayoutRequest, 0);
    }
}

void cArcadeBridge::Finish() {
    StopPolling();
    // One last tick here takes in the events the driver still holds.
    ArcaseKeyCheck();
    if (!shared_->live.load()) {
        // Counted before the login reply and never reported.
        if (const int n = GetCoinIn(); n != 0) LogEvent("Coins not reported " + std::to_string(n));
        return;
    }
    Step(true);
    // Applied here, so that tasks still queued for the GUI find nothing left.
    if (shared_->Apply() == 0) return;
    const int32_t credit = shared_->host.credit();
    if (!shared_->host.sendCreditReportNow || !shared_->host.sendCreditReportNow(credit))
        LogEvent("Credit not reported " + std::to_string(credit));
}
