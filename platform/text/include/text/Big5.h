#pragma once
// Code page 950 (Big5) at the edges of the system. Inside, texts are byte
// strings in Big5; they become Unicode only where Qt draws them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class QString;

namespace text {

// Big5 bytes -> UTF-8. An invalid or cut sequence becomes U+FFFD; never throws.
std::string Big5ToUtf8(std::string_view big5);
// UTF-8 -> Big5. A character Big5 cannot hold, or invalid UTF-8, becomes '?'.
std::string Utf8ToBig5(std::string_view utf8);
// The system's Big5 texts written in source as UTF-8 literals: B5("錯誤訊息").
// Converted once per distinct literal and cached.
const std::string& B5(std::string_view utf8);

QString ToQString(std::string_view big5);
std::string FromQString(const QString& s);

// True when byte b starts a double-byte Big5 character.
constexpr bool IsLeadByte(uint8_t b) {
    return b >= 0x81 && b <= 0xFE;
}

// Longest prefix of s of at most maxBytes bytes that does not split a
// double-byte character.
std::string CutBig5(std::string_view s, size_t maxBytes);

// A zero-padded fixed text field: bytes up to the first NUL or width.
std::string ReadFixed(const uint8_t* p, size_t width);
// The same, bounded by buf: a field that runs past the end is read up to it.
std::string ReadFixed(std::span<const uint8_t> buf, size_t offset, size_t width);

// Writes s into a field of width bytes, zero-padded. With terminated (the
// usual case) at most width-1 bytes of text are kept so that a zero always
// ends the field; without it the text may fill the field. The text is cut on
// a character boundary.
void WriteFixed(uint8_t* p, size_t width, std::string_view s, bool terminated = true);

}  // namespace text
