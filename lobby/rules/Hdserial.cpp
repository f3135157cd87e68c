// Drive identity: the identify words of the drives and the account number.
#include "Hdserial.h"

#include <fcntl.h>
#include <linux/hdreg.h>
#include <linux/nvme_ioctl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string>

// The result is a numeric reading of the serial, reduced to eight digits, plus an offset chosen by
// the maker's name in the model. With "ABC-1" and a "Maxtor" model, A=10, B=11 and C=12 accumulate
// to 10, 111 and 1122, the hyphen is skipped and the 1 gives 11221, so the id is 400011221.
int32_t ComputeDriveId(std::string_view serial, std::string_view model) {
    // Wraps modulo 2^64 like the signed 64-bit accumulator it stands for.
    uint64_t acc = 0;
    // An empty serial, or one whose first byte is zero or 0x80 and above, adds nothing, so the id
    // is then the bare offset.
    if (!serial.empty() && static_cast<signed char>(serial[0]) > 0) {
        // Four characters are compared but five are dropped, so "WD-WCAM1" goes on as "AM1" and a
        // bare "WD-W" becomes empty.
        if (serial.substr(0, 4) == "WD-W")
            serial.remove_prefix(serial.size() < 5 ? serial.size() : 5);
        for (const char ch : serial) {
            if (ch == '-') continue;
            const unsigned char c = static_cast<unsigned char>(ch);
            // A character that is neither digit nor letter counts as 0 but still shifts the sum by
            // one decimal place: "1.2" gives 102, while "1-2" gives 12.
            unsigned value = 0;
            if (c >= '0' && c <= '9')
                value = c - '0';
            else if (c >= 'A' && c <= 'Z')
                value = c - 'A' + 10;
            else if (c >= 'a' && c <= 'z')
                value = c - 'a' + 10;
            acc = acc * 10 + value;
        }
    }
    // The sum is read as signed, so a long serial can leave a negative remainder: nineteen nines
    // leave -9551617, and with the default offset the id is 590448383.
    const int64_t remainder = static_cast<int64_t>(acc) % 100000000;
    int64_t offset = 600000000;
    // The tests run in this order and the first match wins, wherever it stands in the name: "WDC
    // IBM-" gets 300000000.
    if (model.find("IBM-") != std::string_view::npos)
        offset = 300000000;
    else if (model.find("MAXTOR") != std::string_view::npos ||
             model.find("Maxtor") != std::string_view::npos)
        offset = 400000000;
    else if (model.find("WDC ") != std::string_view::npos)
        offset = 500000000;
    // The remainder stays within 99999999 of zero and the offset within 300000000 to 600000000, so
    // the sum is positive and fits 32 bits.
    return static_cast<int32_t>(remainder + offset);
}

std::string IdentifyWordsText(const IdentifyBlock& words, int first, int last) {
    std::string text;
    for (int w = first; w <= last && w < int(kIdentifyBytes / 2); ++w) {
        // Words are little-endian, so the high byte, which holds the first character of each pair,
        // is at the odd index.
        text += static_cast<char>(words[size_t(w) * 2 + 1]);
        text += static_cast<char>(words[size_t(w) * 2]);
    }
    // The text is a C string: it ends at its first zero.
    text.resize(std::strlen(text.c_str()));
    // One character is left even when it is blank, so a field of twenty blanks becomes " ", not an
    // empty text.
    while (text.size() > 1 && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

bool NvmeToIdentifyWords(const uint8_t* controller, size_t size, IdentifyBlock& words) {
    // The model field ends at byte 63, so 64 bytes are the least that can be converted.
    if (!controller || size < 64) return false;
    words.fill(0);
    // Writes each byte pair swapped, the order in which IdentifyWordsText reads it back. The
    // length must be even.
    auto put = [&](size_t from, size_t length, int firstWord) {
        for (size_t i = 0; i < length; i += 2) {
            const size_t w = size_t(firstWord) + i / 2;
            words[w * 2 + 1] = controller[from + i];
            words[w * 2] = controller[from + i + 1];
        }
    };
    put(4, 20, 10);
    put(24, 40, 27);
    return true;
}

namespace {

constexpr int kSerialFirst = 10, kSerialLast = 19;
constexpr int kFirmwareFirst = 23, kFirmwareLast = 26;
constexpr int kModelFirst = 27, kModelLast = 46;

// Opens a drive for reading without waiting for media; -1 when missing.
int OpenDrive(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// Position 0 gives the letter a and position 15 the letter p, which covers the kDrivePositions
// that RunReader asks for.
std::string DiskPath(const char* prefix, int position) {
    return std::string(prefix) + char('a' + position);
}

// Sends the ATA IDENTIFY DEVICE command through the SCSI generic interface, so the drive's 512
// bytes arrive in word order and need no swapping.
bool ReadAtaPassThrough(int position, IdentifyBlock& words) {
    const int fd = OpenDrive(DiskPath("/dev/sd", position));
    if (fd < 0) return false;
    uint8_t cdb[16] = {};
    cdb[0] = 0x85;    // ATA PASS-THROUGH (16)
    cdb[1] = 4 << 1;  // PIO data-in
    cdb[2] = 0x0E;    // from the device, count in blocks, length in the sector count
    cdb[6] = 1;       // one sector
    cdb[13] = 0xA0;   // device
    cdb[14] = 0xEC;   // IDENTIFY DEVICE
    uint8_t sense[32] = {};
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.dxfer_direction = SG_DXFER_FROM_DEV;
    io.cmd_len = sizeof cdb;
    io.cmdp = cdb;
    io.dxfer_len = kIdentifyBytes;
    io.dxferp = words.data();
    io.mx_sb_len = sizeof sense;
    io.sbp = sense;
    // The timeout is in milliseconds, so a silent drive holds up this position for about five
    // seconds at most.
    io.timeout = 5000;
    // A zero return from ioctl only says that the request was carried out; the device, host and
    // driver statuses must be zero as well before the block counts as an answer.
    const bool ok = ioctl(fd, SG_IO, &io) == 0 && io.status == 0 && io.host_status == 0 &&
                    io.driver_status == 0;
    ::close(fd);
    return ok;
}

// The kernel hands the texts of HDIO_GET_IDENTITY over in reading order;
// swap them back into identify word order.
void SwapTextWords(IdentifyBlock& words, int first, int last) {
    for (int w = first; w <= last; ++w) std::swap(words[size_t(w) * 2], words[size_t(w) * 2 + 1]);
}

// The /dev/hd name is tried only when /dev/sd cannot be opened. If /dev/sd opens but refuses the
// request, the position fails.
bool ReadHdioIdentity(int position, IdentifyBlock& words) {
    int fd = OpenDrive(DiskPath("/dev/sd", position));
    if (fd < 0) fd = OpenDrive(DiskPath("/dev/hd", position));
    if (fd < 0) return false;
    const bool ok = ioctl(fd, HDIO_GET_IDENTITY, words.data()) == 0;
    ::close(fd);
    if (!ok) return false;
    SwapTextWords(words, kSerialFirst, kSerialLast);
    SwapTextWords(words, kFirmwareFirst, kFirmwareLast);
    SwapTextWords(words, kModelFirst, kModelLast);
    return true;
}

bool ReadNvmeIdentify(int position, IdentifyBlock& words) {
    const int fd = OpenDrive("/dev/nvme" + std::to_string(position));
    if (fd < 0) return false;
    // Starts zeroed and has the 4096 bytes of the identify answer. The command holds only its
    // address, so it must live until the ioctl returns.
    std::array<uint8_t, 4096> controller{};
    nvme_admin_cmd cmd{};
    cmd.opcode = 0x06;  // identify
    cmd.addr = reinterpret_cast<uintptr_t>(controller.data());
    cmd.data_len = controller.size();
    cmd.cdw10 = 1;  // the controller
    const bool ok = ioctl(fd, NVME_IOCTL_ADMIN_CMD, &cmd) == 0;
    ::close(fd);
    // The ioctl can also return a positive NVMe status, which counts as a failure; the words are
    // then left untouched.
    return ok && NvmeToIdentifyWords(controller.data(), controller.size(), words);
}

}  // namespace

// The order matters because Scan stops at the first reader that adds a record.
std::vector<DriveReader> SystemDriveReaders() {
    return {ReadAtaPassThrough, ReadHdioIdentity, ReadNvmeIdentify};
}

cHDSerial::cHDSerial() : cHDSerial(SystemDriveReaders()) {}

cHDSerial::cHDSerial(std::vector<DriveReader> readers) : readers_(std::move(readers)) {}

cHDSerial::~cHDSerial() = default;

// Must come before Scan. A second call replaces the list and frees its records, so pointers taken
// from GetDrive before it are no longer valid.
bool cHDSerial::Init() {
    list_ = std::make_unique<std::vector<std::unique_ptr<sDriveRecord>>>();
    return true;
}

// Records are appended, so a second Scan without a new Init lists the same drives again.
bool cHDSerial::Scan() {
    if (!list_) return false;
    for (const DriveReader& reader : readers_)
        if (RunReader(reader)) return true;
    return false;
}

bool cHDSerial::RunReader(const DriveReader& reader) {
    bool added = false;
    for (int position = 0; position < kDrivePositions; ++position) {
        // A fresh zeroed block for each position keeps one drive's words from showing up in the
        // next answer.
        IdentifyBlock words{};
        if (!reader(position, words)) continue;
        // An answer without a model name identifies no drive.
        if (words[kModelFirst * 2] == 0 && words[kModelFirst * 2 + 1] == 0) continue;
        AddDriveRecord(words);
        added = true;
    }
    return added;
}

int cHDSerial::GetCount() const {
    return list_ ? int(list_->size()) : 0;
}

// The record stays owned by the list. The pointer survives later additions, since the list holds
// pointers to records, but not Release, a new Init or the end of this object.
const sDriveRecord* cHDSerial::GetDrive(int index) const {
    if (!list_ || index < 0 || index >= GetCount()) return nullptr;
    return (*list_)[size_t(index)].get();
}

// Frees the records too. Afterwards the count is 0 and Scan fails until Init makes a new list.
void cHDSerial::Release() {
    list_.reset();
}

void cHDSerial::AddDriveRecord(const IdentifyBlock& words) {
    if (!list_) return;
    auto record = std::make_unique<sDriveRecord>();
    // Clearing the record supplies the terminating zeros that the two copies below leave out. The
    // texts have at most 20 and 40 characters, well under kDriveTextSize.
    std::memset(record.get(), 0, sizeof(sDriveRecord));
    const std::string serial = IdentifyWordsText(words, kSerialFirst, kSerialLast);
    const std::string model = IdentifyWordsText(words, kModelFirst, kModelLast);
    std::memcpy(record->serial, serial.data(), serial.size());
    std::memcpy(record->model, model.data(), model.size());
    record->id = ComputeDriveId(serial, model);
    list_->push_back(std::move(record));
}
