/*
 * Builds and reads messages of a fixed layout and cuts a byte stream back into them. Make writes
 * four 32-bit words, id, length, table and handle, and the other helpers reach fields by byte
 * offset. Reader::Feed trusts the length word to find where a message ends and keeps an unfinished
 * one in buf_ for the next call.
 */
#include "vantrel/Wire.h"

#include <algorithm>
#include <cstring>

namespace vantrel::wire {

int32_t Word(std::span<const uint8_t> msg, size_t offset) {
    return bytes::Reader(msg).I32(offset);
}

std::string Field(std::span<const uint8_t> msg, size_t offset, size_t width) {
    return bytes::Reader(msg).Text(offset, width);
}

void PutField(std::vector<uint8_t>& msg, size_t offset, size_t width, std::string_view s) {
    if (width == 0) return;
    // Keep a terminating zero; do not split a double-byte character.
    size_t n = 0;
    while (n < s.size() && n < width - 1) {
        size_t step = (uint8_t(s[n]) >= 0x81 && n + 1 < s.size()) ? 2 : 1;
        // With width 4 there is room for 3 bytes: of two double-byte characters the first fits,
        // the second would end at 4 and is left out.
        if (n + step > width - 1) break;
        n += step;
    }
    bytes::Writer(msg).Text(offset, width, s.substr(0, n));
}

std::vector<uint8_t> Make(int32_t id, size_t size, int32_t table, int32_t handle) {
    // A size below the header is raised to it, so the four words always fit.
    bytes::Record r(std::max(size, kHeaderSize));
    auto w = r.Write();
    w.I32(0, id);
    w.I32(4, int32_t(r.bytes().size()));
    w.I32(8, table);
    w.I32(12, handle);
    return std::move(r).Take();
}

void Reader::Feed(std::span<const uint8_t> bytes,
                  const std::function<void(std::span<const uint8_t>)>& deliver) {
    if (broken_) return;
    size_t i = 0;
    while (i < bytes.size()) {
        if (skip_ > 0) {
            size_t n = std::min(skip_, bytes.size() - i);
            skip_ -= n;
            i += n;
            continue;
        }
        if (buf_.size() < 8) {
            size_t n = std::min(8 - buf_.size(), bytes.size() - i);
            buf_.insert(buf_.end(), bytes.begin() + ptrdiff_t(i), bytes.begin() + ptrdiff_t(i + n));
            i += n;
            if (buf_.size() < 8) break;
        }
        const int32_t len = bytes::Reader(buf_).I32(4);
        if (len < int32_t(kHeaderSize)) {
            // A length shorter than the header leaves no way to find the next message, so the
            // reader ignores everything from now on.
            broken_ = true;
            buf_.clear();
            return;
        }
        if (size_t(len) > max_) {
            ++dropped_;
            // The 8 bytes already read count towards the length: of 5000, 4992 are still to be
            // passed over, in this call or later ones.
            skip_ = size_t(len) - buf_.size();
            buf_.clear();
            continue;
        }
        size_t need = size_t(len) - buf_.size();
        size_t n = std::min(need, bytes.size() - i);
        buf_.insert(buf_.end(), bytes.begin() + ptrdiff_t(i), bytes.begin() + ptrdiff_t(i + n));
        i += n;
        if (buf_.size() == size_t(len)) {
            std::vector<uint8_t> msg;
            // Leaves buf_ empty for the next message. The vector lives only during deliver, so a
            // receiver that keeps the bytes must copy them.
            msg.swap(buf_);
            deliver(msg);
        }
    }
}

}  // namespace vantrel::wire
