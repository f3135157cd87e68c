// The board driver over the simulated board file.
#include "AC.h"

#include <memory>
#include <mutex>

#include "ac/Board.h"

namespace {
// Held only while the pointer is created or fetched, so two first calls at once cannot open two
// boards.
std::mutex gMutex;
std::unique_ptr<ac::Board> gBoard;
constexpr int kDevice = 1;

// The board, opened on the first call; null when the file cannot be opened.
ac::Board* TheBoard() {
    std::lock_guard lock(gMutex);
    // A failed open leaves gBoard null, so the next call tries again.
    if (!gBoard) gBoard = ac::Board::Open(ac::Board::DefaultPath());
    return gBoard.get();
}
}  // namespace

extern "C" {

int Initial_ArcadeDevice(int) {
    ac::Board* b = TheBoard();
    if (!b) return -1;
    b->OpenDevice();
    return kDevice;
}

int ReadArcadePort(int port) {
    ac::Board* b = TheBoard();
    return b ? b->ReadPort(port) : 0;
}

void WriteArcadePort(int port, int value) {
    if (ac::Board* b = TheBoard()) b->WritePort(port, static_cast<uint8_t>(value));
}

int ScanArcadeKey(void) {
    // Reports only whether the board could be opened; nothing is copied or latched here.
    return TheBoard() ? 1 : 0;
}

void GetArcadeInPutDown(unsigned char* ports) {
    if (!ports) return;
    if (ac::Board* b = TheBoard()) b->ReadDown(ports);
}

void GetArcadeInPutPause(unsigned char* ports) {
    if (!ports) return;
    if (ac::Board* b = TheBoard()) b->TakePressed(ports);
}

void GetArcadeInterruptCounter(int device, int* count) {
    if (!count) return;
    ac::Board* b = TheBoard();
    *count = (b && device == kDevice) ? b->QueuedEvents() : 0;
}

void GetArcadeInterruptBuffer(int device, int* type, unsigned char* data, int* count) {
    ac::Board* b = TheBoard();
    ac::BoardEvent e{};
    // The device is compared before TakeEvent, so a call with a wrong device leaves the event in
    // the queue.
    if (!b || device != kDevice || !b->TakeEvent(&e)) return;
    // The event has already left the queue here, so whatever a null pointer skips cannot be
    // fetched again.
    if (type) *type = e.type;
    if (data) *data = e.data;
    if (count) *count = 1;
}

void CloseArcadeInterruptBuffer(void) {}

}  // extern "C"
