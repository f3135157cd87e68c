/*
 * Polls a cabinet board through a table of driver function pointers and turns its events into
 * coin, meter and payout counts. Initial fills the table from libAC.so and passes it to
 * InitialWith, which resets the state and starts polling. A pass of TimerInterval runs
 * ArcaseKeyCheck and then the TimeInterrup callback; SetPayOutCoin only records a debt, which
 * later passes work off by running the motor and counting coins. Log lines gather in log_ and are
 * written to the file when it grows past its limit or on Release.
 */
#include "MorvantaAC.h"

#include <dlfcn.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "Arcadethread.h"

namespace {

constexpr int kSensorPort = 69;
constexpr int kLampPortLow = 70;
constexpr int kMeterPort = 72;
constexpr int kHopperPort = 73;
constexpr int kMotorBit = 0x04;
constexpr int kDeviceValue = 0x301F;
// Counted in passes, not in time: with the thread's 10 ms sleep after a pass, 300 of them last
// about three seconds or more.
constexpr int kTimeOutTicks = 300;
constexpr int kCoinEvent = 4;
// A driver that keeps reporting events cannot hold a tick forever.
constexpr int kMaxEventsPerTick = 4096;

// "開啟log文件錯誤！\n" and "關閉log文件錯誤！\n"
constexpr char kOpenLogError[] = "\xb6\x7d\xb1\xd2log\xa4\xe5\xa5\xf3\xbf\xf9\xbb\x7e\xa1\x49\n";
constexpr char kCloseLogError[] = "\xc3\xf6\xb3\xaclog\xa4\xe5\xa5\xf3\xbf\xf9\xbb\x7e\xa1\x49\n";

std::atomic<ArcadeClockFn> gClock{nullptr};

sArcadeTime SystemLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,          tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
}

sArcadeTime LocalTime() {
    // Loaded once, so a concurrent reset to nullptr cannot fall between the test and the call.
    ArcadeClockFn clock = gClock.load();
    return clock ? clock() : SystemLocalTime();
}

// Appends to "log.txt" in the current folder. A file that would grow past
// limit (0: none) goes to "log.old.txt" first and a new one is begun.
void AppendLogFile(std::string_view text, bool lineFeed, size_t limit) {
    std::error_code ec;
    const auto size = std::filesystem::file_size("log.txt", ec);
    // A missing file sets ec and skips the rename. With limit 4000 and 3900 bytes on disk, a
    // 100-byte text plus line feed makes 4001 and rotates. A text longer than the limit is still
    // written whole.
    if (!ec && limit > 0 && size > 0 && size + text.size() + (lineFeed ? 1 : 0) > limit)
        std::filesystem::rename("log.txt", "log.old.txt", ec);
    FILE* f = std::fopen("log.txt", "a");
    if (!f) {
        std::fputs(kOpenLogError, stdout);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), f);
    if (lineFeed) std::fputc('\n', f);
    if (std::fclose(f) != 0) std::fputs(kCloseLogError, stdout);
}

// The folder this library was loaded from.
std::filesystem::path OwnFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SetArcadeClock), &info) == 0 || !info.dli_fname) return {};
    std::error_code ec;
    std::filesystem::path self = std::filesystem::canonical(info.dli_fname, ec);
    if (ec) self = info.dli_fname;
    return self.parent_path();
}

}  // namespace

void SetArcadeClock(ArcadeClockFn clock) {
    gClock.store(clock);
}

cArcadeChip::cArcadeChip() = default;

cArcadeChip::~cArcadeChip() {
    // The thread must end before dlclose, since its passes call into the module.
    StopPolling();
    if (module_) dlclose(module_);
}

void cArcadeChip::TimeInterrup() {}

void cArcadeChip::PayoutOver(int) {}

bool cArcadeChip::Initial(void*) {
    if (ready_) return false;
    const std::filesystem::path file = OwnFolder() / "libAC.so";
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Nothing runs without the driver; the reason goes straight to "log.txt".
    if (!module) {
        WriteLog(("AC not loaded: " + file.string()).c_str());
        return false;
    }
    // Every name the board driver offers is looked up; only these are called.
    static const char* const kNames[] = {"Initial_ArcadeDevice",
                                         "ReadArcadePort",
                                         "WriteArcadePort",
                                         "CheckArcadeKeyIn",
                                         "ScanArcadeKey",
                                         "CheckArcadeButtonKeyIn",
                                         "GetArcadeInPutDown",
                                         "GetArcadeInPutPause",
                                         "GetArcadeInterruptBuffer",
                                         "GetArcadeInterruptCounter",
                                         "CloseArcadeInterruptBuffer",
                                         "SetArcadeTimerReg",
                                         "GetArcadeTimerReg",
                                         "SetArcadeTimerResolution_Switch",
                                         "ArcadeDelayTimer",
                                         "ArcadeWriteMem",
                                         "ArcadeReadMem"};
    void* found[std::size(kNames)] = {};
    // found follows the order of kNames, so inserting a name shifts the indexes used below. A
    // missing name leaves a null, which InitialWith rejects if the chip calls that function.
    for (size_t i = 0; i < std::size(kNames); ++i) found[i] = dlsym(module, kNames[i]);
    sArcadeDriver d{};
    d.Initial_ArcadeDevice = reinterpret_cast<int (*)(int)>(found[0]);
    d.ReadArcadePort = reinterpret_cast<int (*)(int)>(found[1]);
    d.WriteArcadePort = reinterpret_cast<void (*)(int, int)>(found[2]);
    d.ScanArcadeKey = reinterpret_cast<int (*)()>(found[4]);
    d.GetArcadeInPutDown = reinterpret_cast<void (*)(unsigned char*)>(found[6]);
    d.GetArcadeInPutPause = reinterpret_cast<void (*)(unsigned char*)>(found[7]);
    d.GetArcadeInterruptBuffer =
        reinterpret_cast<void (*)(int, int*, unsigned char*, int*)>(found[8]);
    d.GetArcadeInterruptCounter = reinterpret_cast<void (*)(int, int*)>(found[9]);
    d.CloseArcadeInterruptBuffer = reinterpret_cast<void (*)()>(found[10]);
    if (!InitialWith(d, true)) {
        WriteLog(("AC lacks a board function: " + file.string()).c_str());
        dlclose(module);
        return false;
    }
    module_ = module;
    return true;
}

bool cArcadeChip::InitialWith(const sArcadeDriver& d, bool startThread) {
    if (ready_) return false;
    if (!d.Initial_ArcadeDevice || !d.ReadArcadePort || !d.WriteArcadePort || !d.ScanArcadeKey ||
        !d.GetArcadeInPutDown || !d.GetArcadeInPutPause || !d.GetArcadeInterruptCounter ||
        !d.GetArcadeInterruptBuffer || !d.CloseArcadeInterruptBuffer)
        return false;
    driver_ = d;
    device_ = driver_.Initial_ArcadeDevice(kDeviceValue);
    ClearOutputs({kLampPortLow, kLampPortLow + 1, kMeterPort, kHopperPort});
    for (int i = 0; i < 6; ++i) down_[i] = pause_[i] = 0;
    eventType_ = 0;
    eventData_ = 0xFF;
    eventCount_ = 0;
    sensorLevel_ = true;
    timeOut_ = kTimeOutTicks;
    hopperState_ = 0;
    pendingCount_ = 0;
    coinsIn_ = 0;
    for (int32_t& m : meterCounts_) m = 0;
    paying_ = false;
    latePaid_ = 0;
    meterPulse_ = 0;
    log_.clear();
    // Set before the thread starts, because TimerInterval does nothing while it is false. The
    // thread comes last so that its first pass sees the reset state.
    ready_ = true;
    Start();
    if (startThread) thread_ = new cArcadeThread(this);
    return true;
}

void cArcadeChip::StopPolling() {
    if (!thread_) return;
    thread_->Stop();
    // On its own thread Stop cannot join, and destroying a std::thread that is still joinable ends
    // the program. thread_ stays set so that a later call from another thread joins and frees it.
    if (thread_->IsCurrent()) return;  // called from a callback; freed later
    delete thread_;
    thread_ = nullptr;
}

void cArcadeChip::Release() {
    // Polling ends first so that no later pass turns the motor back on after the outputs are
    // cleared. It comes before the ready_ test so that a destructor can still free a thread that a
    // callback could only stop.
    StopPolling();
    if (!ready_) return;
    ClearOutputs({kHopperPort, kLampPortLow, kLampPortLow + 1, kMeterPort});
    WriteLog(log_.c_str());
    ready_ = false;
}

void cArcadeChip::ClearOutputs(const int (&ports)[4]) {
    for (int port : ports) driver_.WriteArcadePort(port, 0);
}

void cArcadeChip::TimerInterval() {
    if (paused_.load() || !ready_) return;
    ArcaseKeyCheck();
    TimeInterrup();
}

void cArcadeChip::Start() {
    paused_.store(false);
}

void cArcadeChip::Pause() {
    paused_.store(true);
}

void cArcadeChip::HopperMotor(bool on) {
    // The other bits of the port are kept: a reading of 0x81 becomes 0x85 with the motor on and
    // 0x81 with it off.
    const int port = driver_.ReadArcadePort(kHopperPort) & 0xFF;
    driver_.WriteArcadePort(kHopperPort, on ? (port | kMotorBit) : (port & ~kMotorBit));
}

void cArcadeChip::ArcaseKeyCheck() {
    if (!ready_) return;
    Line("Start");
    // Runs before the events are read, so a coin counted in this pass reaches the meter port on a
    // later one.
    WriteMeterData();
    driver_.ScanArcadeKey();
    driver_.GetArcadeInPutDown(down_);
    driver_.GetArcadeInPutPause(pause_);
    eventType_ = -1;
    eventData_ = 0xFF;
    eventCount_ = 0;
    if (paying_) {
        const int flag = (driver_.ReadArcadePort(kSensorPort) & 0xFF) == 0 ? 1 : 0;
        char text[8];
        std::snprintf(text, sizeof text, "%02x", flag);
        Append(text);
    }
    // The motor is off while the events are drained; the end of the pass switches it on again if a
    // payout is still running.
    HopperMotor(false);
    driver_.GetArcadeInterruptCounter(device_, &eventCount_);
    for (int taken = 0; eventCount_ != 0 && taken < kMaxEventsPerTick; ++taken) {
        Line(" While Cnt " + std::to_string(eventCount_) + " Start");
        // Preset so that a driver call that leaves them untouched is not taken as a repeat of the
        // last coin event.
        eventType_ = -1;
        eventData_ = 0xFF;
        eventCount_ = 0;
        driver_.GetArcadeInterruptBuffer(device_, &eventType_, &eventData_, &eventCount_);
        if (eventType_ == kCoinEvent) {
            // The two tests are independent: with the sensor level true, data 0x09 counts one coin
            // in (bit 0) and one paid (bit 3).
            if (eventData_ & 0x01) {
                ++coinsIn_;
                ++meterCounts_[2];
            }
            if (((eventData_ >> 3) & 1) == (sensorLevel_ ? 1 : 0)) {
                ++meterCounts_[3];
                // Also taken after a time-out, when paying_ is false but coins are still owed:
                // with 5 owed, a late coin makes the debt 4 and moves hopperState_ from -1 to 4.
                if (pendingCount_ > 0) {
                    --pendingCount_;
                    timeOut_ = kTimeOutTicks;
                    hopperState_ = pendingCount_;
                    if (pendingCount_ == 0 && paying_) {
                        // Cleared before the callback so that PayoutOver can start the next
                        // payout; SetPayOutCoin ignores calls while paying_ is true.
                        paying_ = false;
                        PayoutOver(0);
                    }
                } else {
                    // Nothing owed: the coin left anyway and is kept apart, never
                    // counted as a debt below zero.
                    ++latePaid_;
                    Line(" Hopper Late Coin " + std::to_string(latePaid_));
                }
            }
        }
        Line(" While Cnt " + std::to_string(eventCount_) + " END");
        driver_.GetArcadeInterruptCounter(device_, &eventCount_);
    }
    // Tested after the events, so a coin read in this pass resets the count first. A payout
    // starting at 300 reaches 0 after 300 passes without a coin, and the next one reports the
    // time-out. pendingCount_ keeps the unpaid coins.
    if (paying_ && timeOut_ <= 0) {
        HopperMotor(false);
        hopperState_ = -1;
        paying_ = false;
        timeOut_ = kTimeOutTicks;
        Line(" Hopper TimeOut " + std::to_string(pendingCount_));
        PayoutOver(-1);
    }
    driver_.CloseArcadeInterruptBuffer();
    if (paying_) {
        HopperMotor(true);
        --timeOut_;
        Append("Hopper NO \n");
    }
    Line("End");
}

void cArcadeChip::SetPayOutCoin(unsigned int n) {
    if (n == 0 || paying_) return;
    // Coins left from a time-out are added: 5 owed plus 10 gives 15. The 64-bit sum is capped at
    // INT32_MAX instead of wrapping.
    const int64_t owed = static_cast<int64_t>(pendingCount_) + n;
    pendingCount_ = owed > INT32_MAX ? INT32_MAX : static_cast<int32_t>(owed);
    hopperState_ = pendingCount_;
    timeOut_ = kTimeOutTicks;
    paying_ = true;
}

int cArcadeChip::GetCoinIn() {
    const int n = coinsIn_;
    coinsIn_ = 0;
    return n;
}

int cArcadeChip::TakeOwedCoin() {
    if (paying_) return 0;
    const int owed = pendingCount_;
    pendingCount_ = 0;
    // A -1 from the time-out stays visible; only a positive state left by a late coin is cleared
    // with the debt.
    if (hopperState_ > 0) hopperState_ = 0;
    return owed;
}

int cArcadeChip::GetLatePaidCoin() {
    const int n = latePaid_;
    latePaid_ = 0;
    return n;
}

void cArcadeChip::SetLamp(short) {}

void cArcadeChip::SetLamp(int lamp, bool on) {
    if (lamp < 1 || lamp > 16 || !ready_) return;  // only the two lamp ports
    // Lamps 1 to 8 are the bits of port 70, 9 to 16 those of port 71: lamp 11 gives port 71 and
    // bit 0x04.
    const int port = kLampPortLow + (lamp - 1) / 8;
    const int bit = 1 << ((lamp - 1) % 8);
    const int value = driver_.ReadArcadePort(port) & 0xFF;
    driver_.WriteArcadePort(port, on ? (value | bit) : (value & ~bit));
}

void cArcadeChip::SetHopperSensor(bool level) {
    sensorLevel_ = level;
}

int cArcadeChip::GetHopperState() {
    return hopperState_;
}

void cArcadeChip::WriteMeterData() {
    if (!ready_) return;
    // A pulse started with 2 stays on through the next pass and is switched off on the one after,
    // which returns before starting another. A meter therefore advances at most once in three
    // passes, and one pulse can serve several meters.
    if (meterPulse_ != 0) {
        if (--meterPulse_ == 0) driver_.WriteArcadePort(kMeterPort, 0);
        return;
    }
    int mask = 0;
    for (int i = 0; i < 8; ++i) {
        if (meterCounts_[i] != 0) {
            mask |= 1 << i;
            --meterCounts_[i];
        }
    }
    if (mask != 0) {
        driver_.WriteArcadePort(kMeterPort, mask);
        meterPulse_ = 2;
    }
}

unsigned char cArcadeChip::GetButtonDown(unsigned char letter) {
    return (letter >= 'A' && letter <= 'F') ? down_[letter - 'A'] : 0;
}

unsigned char cArcadeChip::GetButtonPaush(unsigned char letter) {
    return (letter >= 'A' && letter <= 'F') ? pause_[letter - 'A'] : 0;
}

void cArcadeChip::WriteLog(const char* text) {
    AppendLogFile(text ? text : "", true, logFileLimit_);
}

void cArcadeChip::LogEvent(std::string_view text) {
    Line(std::string(" ").append(text));
}

void cArcadeChip::SetLogLimit(size_t bytes) {
    logLimit_ = bytes;
}

void cArcadeChip::SetLogFileLimit(size_t bytes) {
    logFileLimit_ = bytes;
}

std::string cArcadeChip::GetLogText() const {
    return log_;
}

void cArcadeChip::Append(std::string_view text) {
    log_.append(text);
    // Written out whole lines at a time, so the file keeps the line format.
    if (log_.size() > logLimit_ && !log_.empty() && log_.back() == '\n') {
        AppendLogFile(log_, false, logFileLimit_);
        log_.clear();
    }
}

void cArcadeChip::Line(std::string_view body) {
    const sArcadeTime t = LocalTime();
    char stamp[64];
    // The milliseconds are padded to four digits, so 78 prints as ".0078".
    const int n = std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d/ %02d:%02d:%02d.%04d ", t.year,
                                t.month, t.day, t.hour, t.minute, t.second, t.milliseconds);
    std::string line(stamp, n > 0 ? static_cast<size_t>(n) : 0);
    line.append(body);
    line.append(" \n");
    Append(line);
}
