// Cabinet drive identity (unit Hdserial): the serial number and model name of
// the drives, from their ATA identify words, and the account number made of
// them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kIdentifyBytes = 512;
inline constexpr size_t kDriveTextSize = 1024;
inline constexpr int kDrivePositions = 16;

using IdentifyBlock = std::array<uint8_t, kIdentifyBytes>;  // 256 little-endian words

struct sDriveRecord {
    char serial[kDriveTextSize];  // words 10 to 19, zero-terminated
    char model[kDriveTextSize];   // words 27 to 46, zero-terminated
    int32_t id;                   // ComputeDriveId(serial, model)
};

// The account number of a drive.
int32_t ComputeDriveId(std::string_view serial, std::string_view model);

// Words first..last of an identify block as text: high byte first; trailing
// white space removed down to the second character.
std::string IdentifyWordsText(const IdentifyBlock& words, int first, int last);

// An NVMe identify-controller answer (4096 bytes) as ATA identify words:
// serial (bytes 4 to 23) in words 10 to 19, model (bytes 24 to 63) in words 27
// to 46. False when the answer is too short.
bool NvmeToIdentifyWords(const uint8_t* controller, size_t size, IdentifyBlock& words);

// One way to read a drive's identify words: fills the block for a drive
// position (0 to 15) and returns true, or false when the position has no
// drive it can read.
using DriveReader = std::function<bool(int position, IdentifyBlock& words)>;

// The readers of this machine, in order of preference: SCSI generic ATA
// pass-through on /dev/sd*, HDIO_GET_IDENTITY on /dev/sd* and /dev/hd*, NVMe
// identify on /dev/nvme*.
std::vector<DriveReader> SystemDriveReaders();

class cHDSerial {
public:
    cHDSerial();
    // Tests hand in their own readers.
    explicit cHDSerial(std::vector<DriveReader> readers);
    ~cHDSerial();
    cHDSerial(const cHDSerial&) = delete;
    cHDSerial& operator=(const cHDSerial&) = delete;

    bool Init();
    // Runs the readers in order until one of them added a record.
    bool Scan();
    int GetCount() const;
    const sDriveRecord* GetDrive(int index) const;  // nullptr outside 0..count-1
    void Release();

    void AddDriveRecord(const IdentifyBlock& words);

private:
    // Examines every position; true when it added at least one record.
    bool RunReader(const DriveReader& reader);

    std::vector<DriveReader> readers_;
    std::unique_ptr<std::vector<std::unique_ptr<sDriveRecord>>> list_;
};
