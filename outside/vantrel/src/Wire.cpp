#include "vantrel/Wire.h"

#include <algorithm>
#include <cstring>

namespace vantrel::wire {

int32_t Word(std::span<const uint8_t> msg, size_t offset) {
    if (offset + 4 > msg.size()) return 0;
    return GetI32(msg.data() + offset);
}

std::string Field(std::span<const uint8_t> msg, size_t offset, size_t width) {
    if (offset >= msg.size()) return {};
    size_t n = std::min(width, msg.size() - offset);
    const uint8_t* p = msg.data() + offset;
    size_t len = 0;
    while (len < n && p[len] != 0) ++len;
    return std::string(reinterpret_cast<const char*>(p), len);
}

void PutField(std::vector<uint8_t>& msg, size_t offset, size_t width, std::string_view s) {
    if (offset + width > msg.size() || width == 0) return;
    std::fill_n(msg.begin() + ptrdiff_t(offset), width, uint8_t(0));
    // Keep a terminating zero; do not split a double-byte character.
    size_t n = 0;
    while (n < s.size() && n < width - 1) {
        size_t step = (uint8_t(s[n]) >= 0x81 && n + 1 < s.size()) ? 2 : 1;
        if (n + step > width - 1) break;
        n += step;
    }
    std::memcpy(msg.data() + offset, s.data(), n);
}

std::vector<uint8_t> Make(int32_t id, size_t size, int32_t table, int32_t handle) {
    std::vector<uint8_t> m(std::max(size, kHeaderSize), 0);
    PutI32(m.data(), id);
    PutI32(m.data() + 4, int32_t(m.size()));
    PutI32(m.data() + 8, table);
    PutI32(m.data() + 12, handle);
    return m;
}

void Reader::Feed(std::span<const uint8_t> bytes, const std::function<void(std::span<const uint8_t>)>& deliver) {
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
        const int32_t len = GetI32(buf_.data() + 4);
        if (len < int32_t(kHeaderSize)) {
            broken_ = true;
            buf_.clear();
            return;
        }
        if (size_t(len) > max_) {
            ++dropped_;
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
            msg.swap(buf_);
            deliver(msg);
        }
    }
}

}  // namespace vantrel::wire
