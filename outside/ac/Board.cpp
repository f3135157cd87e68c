/*
 * Keeps a cabinet board's ports, buttons, hopper and event queue in one mapped file that several
 * processes can share. Open creates and checks the file, maps it, and clears the state when its
 * header does not match. After that, the methods that touch the state take the file lock and work
 * directly on the mapping. The control side adds coins and button bits, while the driver side
 * writes ports and drains events. Motor edges on the hopper port put paid coins into the same
 * queue as inserted ones. Clear takes no lock itself and relies on its caller's.
 */
#include "ac/Board.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ac {

namespace {
constexpr uint32_t kMagic = 0x44524f42;  // "BORD"
constexpr uint32_t kVersion = 1;
constexpr uint32_t kQueueSize = 256;
}  // namespace

// This layout is what the file holds, byte for byte. A changed layout needs a new kVersion, or
// Open would accept a file written with the old one.
struct Board::State {
    uint32_t magic;
    uint32_t version;
    uint8_t outputs[4];
    uint8_t down[6];
    uint8_t pressed[6];
    uint32_t head;  // next event to take
    uint32_t tail;  // next free slot
    BoardEvent events[kQueueSize];
    HopperMode hopper;
    int32_t jamAfter;
    int32_t runsPerCoin;
    int32_t runsSinceCoin;
    uint32_t motorRuns;
    uint32_t coinsInserted;
    uint32_t coinsPaid;
    uint32_t meterPulses[8];
    uint32_t deviceOpens;
};

// Exclusive lock on the board file for one access, from both processes.
class Board::Lock {
public:
    explicit Lock(int fd) : fd_(fd) {
        // A signal can interrupt the wait, so flock is tried again on EINTR.
        while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~Lock() { flock(fd_, LOCK_UN); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    int fd_;
};

namespace {
uint32_t Queued(uint32_t head, uint32_t tail) {
    // Both counters run on without being reduced to the queue size, and unsigned subtraction stays
    // right when they wrap: head 0xFFFFFFFF and tail 1 give 2. The queue size must divide 2^32, as
    // 256 does, for the slot numbers to stay in step across the wrap.
    return tail - head;
}
}  // namespace

std::unique_ptr<Board> Board::Open(const std::filesystem::path& file, std::string* error) {
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        if (error) *error = file.string() + ": not a board file of this user";
        ::close(fd);
        return nullptr;
    }
    {
        Lock lock(fd);
        // The size is read again under the lock, since another process may have just grown the
        // file. Added bytes are zero, so a new file fails the magic test below and gets cleared.
        if (fstat(fd, &st) != 0 || (static_cast<size_t>(st.st_size) < sizeof(State) &&
                                    ftruncate(fd, sizeof(State)) != 0)) {
            if (error) *error = file.string() + ": " + std::strerror(errno);
            ::close(fd);
            return nullptr;
        }
    }
    void* map = mmap(nullptr, sizeof(State), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        if (error) *error = file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // From here the Board owns both descriptor and mapping, and its destructor releases them.
    std::unique_ptr<Board> board(new Board(fd, static_cast<State*>(map)));
    {
        Lock lock(fd);
        // Checked under the lock, so when two processes open a new file together, the second finds
        // a valid header and keeps the first one's state.
        if (board->state_->magic != kMagic || board->state_->version != kVersion) board->Clear();
    }
    return board;
}

std::filesystem::path Board::DefaultPath() {
    if (const char* p = std::getenv("CASINO_BOARD"); p && *p) return p;
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r)
        return std::filesystem::path(r) / "casino-board";
    return std::filesystem::path("/tmp") / ("casino-board-" + std::to_string(geteuid()));
}

Board::Board(int fd, State* state) : fd_(fd), state_(state) {}

Board::~Board() {
    munmap(state_, sizeof(State));
    ::close(fd_);
}

int Board::InsertCoins(int n) {
    Lock lock(fd_);
    int done = 0;
    // Stops at a full queue: on an empty one, n = 1000 queues 256 and returns 256. Zero or
    // negative n queues nothing.
    for (; done < n && Queued(state_->head, state_->tail) < kQueueSize; ++done) {
        state_->events[state_->tail++ % kQueueSize] = {kEventCoin, kDataCoinAccepted};
        ++state_->coinsInserted;
    }
    return done;
}

bool Board::InjectPaidCoin() {
    Lock lock(fd_);
    if (Queued(state_->head, state_->tail) >= kQueueSize) return false;
    state_->events[state_->tail++ % kQueueSize] = {kEventCoin, kDataCoinPaid};
    ++state_->coinsPaid;
    return true;
}

void Board::SetButton(int portIndex, uint8_t bits, bool down) {
    if (portIndex < 0 || portIndex >= 6) return;
    Lock lock(fd_);
    if (down) {
        // Must run before down is updated, as it keeps only bits that were up. With down 0x20 and
        // bits 0x30, just 0x10 is added to pressed.
        state_->pressed[portIndex] |= static_cast<uint8_t>(bits & ~state_->down[portIndex]);
        state_->down[portIndex] |= bits;
    } else {
        // pressed is left alone, so a short tap between two polls is still reported by
        // TakePressed.
        state_->down[portIndex] &= static_cast<uint8_t>(~bits);
    }
}

void Board::SetHopper(HopperMode mode, int32_t jamAfter) {
    Lock lock(fd_);
    state_->hopper = mode;
    state_->jamAfter = jamAfter < 0 ? -1 : jamAfter;
    state_->runsSinceCoin = 0;
}

void Board::SetRunsPerCoin(int32_t runs) {
    Lock lock(fd_);
    state_->runsPerCoin = runs < 1 ? 1 : runs;
}

void Board::Reset() {
    Lock lock(fd_);
    Clear();
}

void Board::Clear() {
    // Zero also means HopperMode::Pay and an empty queue, so only the fields with another default
    // are set below.
    std::memset(state_, 0, sizeof(State));
    state_->magic = kMagic;
    state_->version = kVersion;
    state_->jamAfter = -1;
    state_->runsPerCoin = 3;
}

BoardView Board::View() const {
    Lock lock(fd_);
    BoardView v{};
    std::memcpy(v.outputs, state_->outputs, sizeof v.outputs);
    std::memcpy(v.down, state_->down, sizeof v.down);
    v.hopper = state_->hopper;
    v.jamAfter = state_->jamAfter;
    v.queued = static_cast<int32_t>(Queued(state_->head, state_->tail));
    v.coinsInserted = state_->coinsInserted;
    v.coinsPaid = state_->coinsPaid;
    v.motorRuns = state_->motorRuns;
    std::memcpy(v.meterPulses, state_->meterPulses, sizeof v.meterPulses);
    v.deviceOpens = state_->deviceOpens;
    return v;
}

uint32_t Board::OpenDevice() {
    Lock lock(fd_);
    return ++state_->deviceOpens;
}

int Board::ReadPort(int port) const {
    Lock lock(fd_);
    if (port == kPortHopperSensor) return 0xFF;  // bit 3 high: no coin at the sensor
    // Outputs read back as last written; port 72, for instance, is outputs[2].
    if (port >= kPortLampsLow && port <= kPortHopper) return state_->outputs[port - kPortLampsLow];
    return 0;
}

void Board::WritePort(int port, uint8_t value) {
    if (port < kPortLampsLow || port > kPortHopper) return;
    Lock lock(fd_);
    uint8_t& out = state_->outputs[port - kPortLampsLow];
    // The old byte is kept because meters count rising bits and the hopper acts on a falling motor
    // bit.
    const uint8_t before = out;
    out = value;
    if (port == kPortMeters) {
        for (int i = 0; i < 8; ++i)
            if ((value & (1u << i)) && !(before & (1u << i))) ++state_->meterPulses[i];
    }
    // A coin leaves the hopper after a few motor runs (motor on, then off).
    if (port == kPortHopper && (before & kHopperMotorBit) && !(value & kHopperMotorBit)) {
        ++state_->motorRuns;
        if (state_->hopper != HopperMode::Pay) return;
        // With runsPerCoin at 3, the first two runs return here and the third goes on to pay.
        if (++state_->runsSinceCoin < state_->runsPerCoin) return;
        state_->runsSinceCoin = 0;
        // The jam takes the place of the next coin: with jamAfter 2 and one run per coin, runs 1
        // and 2 pay and run 3 jams.
        if (state_->jamAfter == 0) {
            state_->hopper = HopperMode::Jammed;
            state_->jamAfter = -1;
            return;
        }
        // With a full queue neither coinsPaid nor jamAfter changes, but the run count has already
        // restarted.
        if (Queued(state_->head, state_->tail) >= kQueueSize) return;
        if (state_->jamAfter > 0) --state_->jamAfter;
        state_->events[state_->tail++ % kQueueSize] = {kEventCoin, kDataCoinPaid};
        ++state_->coinsPaid;
    }
}

void Board::ReadDown(uint8_t out[6]) const {
    Lock lock(fd_);
    std::memcpy(out, state_->down, 6);
}

void Board::TakePressed(uint8_t out[6]) {
    Lock lock(fd_);
    std::memcpy(out, state_->pressed, 6);
    // Cleared under the same lock as the copy, so a press from another process cannot fall between
    // the two and vanish.
    std::memset(state_->pressed, 0, 6);
}

int32_t Board::QueuedEvents() const {
    Lock lock(fd_);
    return static_cast<int32_t>(Queued(state_->head, state_->tail));
}

bool Board::TakeEvent(BoardEvent* event) {
    Lock lock(fd_);
    if (Queued(state_->head, state_->tail) == 0) return false;
    *event = state_->events[state_->head++ % kQueueSize];
    return true;
}

}  // namespace ac
