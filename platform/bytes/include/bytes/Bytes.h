// Span-checked little-endian reads and writes of fixed-layout records.
//
// Every codec of the suite (lobby, frame library, games, peers) reads and
// writes its fields through these, at the offsets its record gives. A read or
// write outside the span does nothing, yields zero and marks the reader or
// writer failed, so a decoder can read all its fields and check ok() once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bytes {

class Reader {
public:
    Reader() = default;
    explicit Reader(std::span<const uint8_t> data) : data_(data) {}

    size_t size() const { return data_.size(); }
    std::span<const uint8_t> data() const { return data_; }
    bool ok() const { return ok_; }
    // True when [offset, offset + n) lies inside the span.
    bool Has(size_t offset, size_t n) const {
        return offset <= data_.size() && n <= data_.size() - offset;
    }

    uint8_t U8(size_t offset) const { return Check(offset, 1) ? data_[offset] : 0; }
    int8_t I8(size_t offset) const { return static_cast<int8_t>(U8(offset)); }
    uint16_t U16(size_t offset) const {
        if (!Check(offset, 2)) return 0;
        return static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    }
    int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(size_t offset) const {
        if (!Check(offset, 4)) return 0;
        const uint8_t* p = data_.data() + offset;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
    uint64_t U64(size_t offset) const {
        if (!Check(offset, 8)) return 0;
        return uint64_t(U32(offset)) | uint64_t(U32(offset + 4)) << 32;
    }
    int64_t I64(size_t offset) const { return static_cast<int64_t>(U64(offset)); }

    // A fixed text field: the bytes up to the first zero, never past width or
    // the end of the span (a field cut by the end reads what is there).
    std::string Text(size_t offset, size_t width) const {
        if (offset > data_.size()) {
            ok_ = false;
            return {};
        }
        const size_t n = std::min(width, data_.size() - offset);
        if (n < width) ok_ = false;
        const auto* p = reinterpret_cast<const char*>(data_.data() + offset);
        const void* zero = std::memchr(p, 0, n);
        return std::string(p, zero ? static_cast<const char*>(zero) - p : n);
    }
    // Raw bytes; fewer when the span ends first.
    std::span<const uint8_t> Bytes(size_t offset, size_t n) const {
        if (!Check(offset, n)) {
            if (offset >= data_.size()) return {};
            return data_.subspan(offset);
        }
        return data_.subspan(offset, n);
    }

private:
    bool Check(size_t offset, size_t n) const {
        if (Has(offset, n)) return true;
        ok_ = false;
        return false;
    }

    std::span<const uint8_t> data_;
    mutable bool ok_ = true;
};

class Writer {
public:
    explicit Writer(std::span<uint8_t> data) : data_(data) {}

    size_t size() const { return data_.size(); }
    bool ok() const { return ok_; }

    void U8(size_t offset, uint8_t v) {
        if (Check(offset, 1)) data_[offset] = v;
    }
    void I8(size_t offset, int8_t v) { U8(offset, static_cast<uint8_t>(v)); }
    void U16(size_t offset, uint16_t v) {
        if (!Check(offset, 2)) return;
        data_[offset] = static_cast<uint8_t>(v);
        data_[offset + 1] = static_cast<uint8_t>(v >> 8);
    }
    void I16(size_t offset, int16_t v) { U16(offset, static_cast<uint16_t>(v)); }
    void U32(size_t offset, uint32_t v) {
        if (!Check(offset, 4)) return;
        for (size_t i = 0; i < 4; ++i) data_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    void I32(size_t offset, int32_t v) { U32(offset, static_cast<uint32_t>(v)); }
    void U64(size_t offset, uint64_t v) {
        if (!Check(offset, 8)) return;
        U32(offset, static_cast<uint32_t>(v));
        U32(offset + 4, static_cast<uint32_t>(v >> 32));
    }
    void I64(size_t offset, int64_t v) { U64(offset, static_cast<uint64_t>(v)); }

    // A fixed text field: at most width bytes of text, the rest zero. Callers
    // that need a terminator or a whole last character cut the text first.
    void Text(size_t offset, size_t width, std::string_view text) {
        if (!Check(offset, width)) return;
        const size_t n = std::min(width, text.size());
        if (n) std::memcpy(data_.data() + offset, text.data(), n);
        std::memset(data_.data() + offset + n, 0, width - n);
    }
    void Bytes(size_t offset, std::span<const uint8_t> src) {
        if (Check(offset, src.size()) && !src.empty())
            std::memcpy(data_.data() + offset, src.data(), src.size());
    }

private:
    bool Check(size_t offset, size_t n) {
        if (offset <= data_.size() && n <= data_.size() - offset) return true;
        ok_ = false;
        return false;
    }

    std::span<uint8_t> data_;
    bool ok_ = true;
};

// A zeroed record of a fixed size with its writer.
class Record {
public:
    explicit Record(size_t size) : bytes_(size, 0) {}
    Writer Write() { return Writer(bytes_); }
    std::vector<uint8_t>& bytes() { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> Take() && { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace bytes
