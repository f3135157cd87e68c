#include "text/Big5.h"

#include <iconv.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace text {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One converter per direction and thread; iconv_t is not thread-safe.
class Converter {
public:
    Converter(const char* to, const char* from) { cd_ = iconv_open(to, from); }
    Converter(Converter&& o) noexcept : cd_(o.cd_) { o.cd_ = reinterpret_cast<iconv_t>(-1); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    Converter& operator=(Converter&&) = delete;
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }
    void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

// glibc has CP950; older or trimmed systems may have only plain Big5.
Converter MakeConverter(bool toBig5) {
    Converter c = toBig5 ? Converter("CP950", "UTF-8") : Converter("UTF-8", "CP950");
    if (c.ok()) return c;
    return toBig5 ? Converter("BIG5", "UTF-8") : Converter("UTF-8", "BIG5");
}

Converter& FromBig5() {
    thread_local Converter c = MakeConverter(false);
    return c;
}
Converter& ToBig5() {
    thread_local Converter c = MakeConverter(true);
    return c;
}

bool IsTrailByte(uint8_t b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

// Length of the UTF-8 sequence at s (a cut one at the end counts whole), or
// 0 when it is not a valid one.
size_t Utf8Length(std::string_view s) {
    const auto b = static_cast<uint8_t>(s[0]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0) return 0;
    n = std::min(n, s.size());
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) return 0;
    return n;
}

// Runs the converter over in; on a sequence it cannot take, onBad appends a
// replacement and returns how many input bytes to skip.
template <class OnBad>
std::string Convert(Converter& conv, std::string_view in, OnBad onBad) {
    std::string out;
    if (in.empty()) return out;
    if (!conv.ok()) {
        // No converter at all: keep ASCII, replace the rest.
        for (size_t i = 0; i < in.size();) {
            if (static_cast<uint8_t>(in[i]) < 0x80) {
                out += in[i++];
            } else {
                i += onBad(in.substr(i), out);
            }
        }
        return out;
    }
    conv.Reset();
    out.reserve(in.size() * 2);
    char buf[1024];
    size_t pos = 0;
    while (pos < in.size()) {
        char* src = const_cast<char*>(in.data() + pos);
        size_t srcLeft = in.size() - pos;
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(conv.get(), &src, &srcLeft, &dst, &dstLeft);
        int err = errno;
        out.append(buf, dst - buf);
        pos = in.size() - srcLeft;
        if (r != static_cast<size_t>(-1)) break;
        if (err == E2BIG) continue;
        // EILSEQ or EINVAL (cut at the end): replace and go on.
        conv.Reset();
        pos += onBad(in.substr(pos), out);
    }
    return out;
}

}  // namespace

std::string Big5ToUtf8(std::string_view big5) {
    return Convert(FromBig5(), big5, [](std::string_view rest, std::string& out) -> size_t {
        out += kReplacement;
        const auto b = static_cast<uint8_t>(rest[0]);
        // A lead byte with a proper trail byte is one unmapped character.
        if (IsLeadByte(b) && rest.size() >= 2 && IsTrailByte(static_cast<uint8_t>(rest[1])))
            return 2;
        return 1;
    });
}

std::string Utf8ToBig5(std::string_view utf8) {
    return Convert(ToBig5(), utf8, [](std::string_view rest, std::string& out) -> size_t {
        out += '?';
        size_t n = Utf8Length(rest);
        return n == 0 ? 1 : n;
    });
}

const std::string& B5(std::string_view utf8) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::string> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(std::string(utf8));
    if (it == cache.end()) it = cache.emplace(std::string(utf8), Utf8ToBig5(utf8)).first;
    return it->second;  // references into an unordered_map survive rehashing
}

QString ToQString(std::string_view big5) {
    std::string u = Big5ToUtf8(big5);
    return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

std::string FromQString(const QString& s) {
    QByteArray u = s.toUtf8();
    return Utf8ToBig5(std::string_view(u.constData(), static_cast<size_t>(u.size())));
}

std::string CutBig5(std::string_view s, size_t maxBytes) {
    size_t i = 0;
    while (i < s.size()) {
        size_t n = (IsLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) ? 2 : 1;
        if (i + n > maxBytes) break;
        i += n;
    }
    return std::string(s.substr(0, i));
}

std::string ReadFixed(const uint8_t* p, size_t width) {
    if (p == nullptr) return {};
    const void* nul = std::memchr(p, 0, width);
    size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : width;
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::string ReadFixed(std::span<const uint8_t> buf, size_t offset, size_t width) {
    if (offset >= buf.size()) return {};
    return ReadFixed(buf.data() + offset, std::min(width, buf.size() - offset));
}

void WriteFixed(uint8_t* p, size_t width, std::string_view s, bool terminated) {
    if (p == nullptr || width == 0) return;
    s = s.substr(0, s.find('\0'));
    std::string kept = CutBig5(s, terminated ? width - 1 : width);
    std::memcpy(p, kept.data(), kept.size());
    std::memset(p + kept.size(), 0, width - kept.size());
}

}  // namespace text
