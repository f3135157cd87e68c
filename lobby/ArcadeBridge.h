// The cabinet credit bridge: coins from the arcade library become credit,
// the payout button pays the credit out through the hopper, and every change
// is applied on the GUI thread, shown and reported to the lobby server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "MorvantaAC.h"

// What the bridge needs of the lobby window. post is called on the polling
// thread; everything it hands over, and every other function, runs on the
// GUI thread.
struct sArcadeBridgeHost {
    std::function<void(std::function<void()>)> post;   // run on the GUI thread, in order
    std::function<int32_t&()> credit;                  // the user record's credit
    std::function<void()> showMoney;                   // the credit label
    std::function<void(int32_t)> queueCreditReport;    // 15015 through the send queue
    std::function<bool(int32_t)> sendCreditReportNow;  // 15015 at once; false: not connected
};

inline constexpr uint8_t kPayoutButton = 0x20;  // input port C

// The bound of the arcade library's "log.txt" from the settings file's
// [Setup] ArcadeLogMB: megabytes, 1 to 4096; anything else (0: no key) the
// library's default.
inline constexpr char kArcadeLogKey[] = "ArcadeLogMB";
size_t ArcadeLogFileLimit(int megabytes);

class cArcadeBridge : public cArcadeChip {
public:
    explicit cArcadeBridge(sArcadeBridgeHost host);
    ~cArcadeBridge() override;  // releases the chip; changes not yet applied are dropped

    void TimeInterrup() override;
    void PayoutOver(int result) override;

    // GUI thread: the login reply has set the credit; from now on the bridge
    // counts coins and answers the payout button.
    void SetCreditLive();
    // GUI thread, before the logout: stops the polling, takes in what the
    // board counted since the last tick and reports the final credit at once.
    // What cannot be reported is written to the log. May be called again;
    // each call takes in what came since the last.
    void Finish();

    enum class Kind { CoinsIn, CoinsPaid, PayoutStopped, PayoutRequest };
    struct Change {
        Kind kind;
        int32_t value;
    };
    struct Shared;

private:
    enum class Payout { Idle, Requested, Paying };
    void Step(bool last);
    void Post(Kind kind, int32_t value);

    std::shared_ptr<Shared> shared_;
    // Polling thread only.
    Payout payout_ = Payout::Idle;
    int32_t hopperSeen_ = 0;  // hopper count already applied to the credit
};
