// The arcade I/O library: coin acceptor, hopper, lamps, meters and buttons of
// a cabinet board, reached through the board driver AC.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#define MORVANTA_AC_API __attribute__((visibility("default")))

// The driver functions the chip calls.
struct sArcadeDriver {
    int (*Initial_ArcadeDevice)(int value);
    int (*ReadArcadePort)(int port);
    void (*WriteArcadePort)(int port, int value);
    int (*ScanArcadeKey)();
    void (*GetArcadeInPutDown)(unsigned char* ports);
    void (*GetArcadeInPutPause)(unsigned char* ports);
    void (*GetArcadeInterruptCounter)(int device, int* count);
    void (*GetArcadeInterruptBuffer)(int device, int* type, unsigned char* data, int* count);
    void (*CloseArcadeInterruptBuffer)();
};

// Local time as the log stamps it.
struct sArcadeTime {
    int year, month, day, hour, minute, second, milliseconds;
};
using ArcadeClockFn = sArcadeTime (*)();
// Replaces the log's clock; nullptr goes back to the system's local time.
MORVANTA_AC_API void SetArcadeClock(ArcadeClockFn clock);

class cArcadeThread;

// About two hours of a cabinet's log at two lines per 10 ms tick.
inline constexpr size_t kDefaultLogFileLimit = size_t(64) << 20;

class MORVANTA_AC_API cArcadeChip {
public:
    cArcadeChip();
    cArcadeChip(const cArcadeChip&) = delete;
    cArcadeChip& operator=(const cArcadeChip&) = delete;

    // Called on the polling thread after every tick.
    virtual void TimeInterrup();
    // A payout ended: 0 every coin paid, -1 hopper time-out.
    virtual void PayoutOver(int result);
    // Stops the polling thread; a subclass must call Release in its own
    // destructor so that no callback reaches a half-destroyed object.
    virtual ~cArcadeChip();

    // Loads libAC.so from this library's own folder, opens the device, clears
    // the outputs and starts the polling thread. False when the driver or one
    // of the functions the chip calls is missing; nothing runs then.
    bool Initial(void* owner);
    // Stops the polling thread, clears the outputs and appends the log to
    // "log.txt" in the current folder.
    void Release();

    void TimerInterval();  // one pass: nothing while paused
    void Start();
    void Pause();
    void ArcaseKeyCheck();  // the tick
    void SetPayOutCoin(unsigned int n);
    int GetCoinIn();
    void SetLamp(short value);
    void SetLamp(int lamp, bool on);
    void SetHopperSensor(bool level);
    int GetHopperState();
    void WriteMeterData();
    unsigned char GetButtonDown(unsigned char letter);
    unsigned char GetButtonPaush(unsigned char letter);
    void WriteLog(const char* text);

    // After a hopper time-out: hands back the coins the hopper still owes and
    // forgets them, so that the next payout pays only what it is given. 0 while
    // a payout runs.
    int TakeOwedCoin();
    // Coins that passed the hopper sensor while nothing was owed (a late coin
    // after a time-out), since the last call.
    int GetLatePaidCoin();

    // Board access over a given driver. With startThread false no polling
    // thread runs and the caller calls TimerInterval itself.
    bool InitialWith(const sArcadeDriver& driver, bool startThread);
    // Stops the polling thread without touching the board or the log.
    void StopPolling();
    // A time-stamped line of the caller's in the log; from the polling thread,
    // or from any thread once polling has stopped.
    void LogEvent(std::string_view text);
    // The log is written out to "log.txt" whenever it grows past this size.
    void SetLogLimit(size_t bytes);
    // "log.txt" is kept below this size: a write that would pass it first
    // renames the file to "log.old.txt" (replacing the older one), so the two
    // files always hold at least the last `bytes` of the log. 0: no bound.
    void SetLogFileLimit(size_t bytes);
    std::string GetLogText() const;

private:
    friend class cArcadeThread;
    void Append(std::string_view text);
    void Line(std::string_view body);  // time-stamped
    void HopperMotor(bool on);
    void ClearOutputs(const int (&ports)[4]);

    // Board fields.
    std::atomic<bool> paused_{true};
    unsigned char down_[6]{};
    unsigned char pause_[6]{};
    int32_t eventType_ = 0;
    unsigned char eventData_ = 0xFF;
    int32_t eventCount_ = 0;
    bool sensorLevel_ = true;
    int32_t timeOut_ = 300;
    int32_t hopperState_ = 0;
    int32_t pendingCount_ = 0;
    int32_t coinsIn_ = 0;
    int32_t meterCounts_[8]{};
    cArcadeThread* thread_ = nullptr;
    bool paying_ = false;

    // Library state.
    int32_t latePaid_ = 0;
    sArcadeDriver driver_{};
    bool ready_ = false;
    void* module_ = nullptr;
    int32_t device_ = -1;
    int32_t meterPulse_ = 0;
    std::string log_;
    size_t logLimit_ = 1 << 20;
    size_t logFileLimit_ = kDefaultLogFileLimit;
};
