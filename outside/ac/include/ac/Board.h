// The simulated cabinet board. Its state lives in a small shared file so that
// the driver inside the cabinet program and the control tool (or a test) see
// the same board; every access holds an exclusive lock on the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace ac {

inline constexpr int kPortHopperSensor = 69;
inline constexpr int kPortLampsLow = 70;
inline constexpr int kPortLampsHigh = 71;
inline constexpr int kPortMeters = 72;
inline constexpr int kPortHopper = 73;
inline constexpr uint8_t kHopperMotorBit = 0x04;

inline constexpr int32_t kEventCoin = 4;
inline constexpr uint8_t kDataCoinAccepted = 0x01;
inline constexpr uint8_t kDataCoinPaid = 0x08;

enum class HopperMode : int32_t { Pay = 0, Jammed = 1 };

struct BoardEvent {
    int32_t type;
    uint8_t data;
};

// What the control side sees of the board.
struct BoardView {
    uint8_t outputs[4];  // ports 70 to 73
    uint8_t down[6];
    HopperMode hopper;
    int32_t jamAfter;  // coins still paid before the hopper jams; -1: never
    int32_t queued;    // events not yet taken by the driver
    uint32_t coinsInserted;
    uint32_t coinsPaid;
    uint32_t motorRuns;
    uint32_t meterPulses[8];
    uint32_t deviceOpens;
};

class Board {
public:
    // Opens (and creates when missing) the board file; nullptr with a reason.
    static std::unique_ptr<Board> Open(const std::filesystem::path& file,
                                       std::string* error = nullptr);
    // CASINO_BOARD when set, else casino-board in XDG_RUNTIME_DIR, else in /tmp
    // with the user id in the name.
    static std::filesystem::path DefaultPath();

    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Control side.
    int InsertCoins(int n);  // queues n accepted-coin events; returns how many fit
    bool InjectPaidCoin();   // a coin passing the hopper sensor without a motor run
    void SetButton(int portIndex, uint8_t bits, bool down);
    void SetHopper(HopperMode mode, int32_t jamAfter = -1);
    void SetRunsPerCoin(int32_t runs);  // motor runs per paid coin, at least 1
    void Reset();
    BoardView View() const;

    // Driver side.
    uint32_t OpenDevice();
    int ReadPort(int port) const;
    void WritePort(int port, uint8_t value);
    void ReadDown(uint8_t out[6]) const;
    void TakePressed(uint8_t out[6]);
    int32_t QueuedEvents() const;
    bool TakeEvent(BoardEvent* event);

private:
    struct State;
    class Lock;
    Board(int fd, State* state);
    void Clear();  // with the lock held
    int fd_;
    State* state_;
};

}  // namespace ac
