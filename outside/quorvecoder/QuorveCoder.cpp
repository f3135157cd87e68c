// Each byte is mixed with the key byte and its position, then written as two
// lowercase hex digits, so the result can be appended to a web address.
#include "QuorveCoder.h"

#include <cstring>

namespace {

// The key repeats when the text is longer, and the cast keeps the low eight bits: key "k" (107) at
// position 5 gives 107 + 155 = 262, so 6. keyLen must not be 0, which both callers ensure by
// refusing an empty key.
unsigned char Mix(const char* key, size_t keyLen, size_t i) {
    return static_cast<unsigned char>(static_cast<unsigned char>(key[i % keyLen]) + i * 31u);
}

// Uppercase digits give -1 as well, so Decoder accepts only the form that Encoder writes.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

extern "C" int Encoder(const char* text, const char* key, char* out, int outSize) {
    if (!text || !key || !out || !*key || outSize < 1) return -1;
    const size_t n = std::strlen(text), keyLen = std::strlen(key);
    if (n * 2 + 1 > size_t(outSize)) return -1;
    static const char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < n; ++i) {
        // XOR with the same Mix value undoes itself, which is how Decoder gets the byte back. "a"
        // under "k" is 0x61 ^ 0x6B = 0x0A, written as "0a".
        const unsigned char b = static_cast<unsigned char>(text[i]) ^ Mix(key, keyLen, i);
        out[2 * i] = digits[b >> 4];
        out[2 * i + 1] = digits[b & 15];
    }
    out[2 * n] = '\0';
    return int(2 * n);
}

extern "C" int Decoder(const char* text, const char* key, char* out, int outSize) {
    if (!text || !key || !out || !*key || outSize < 1) return -1;
    const size_t len = std::strlen(text), keyLen = std::strlen(key);
    if (len % 2 != 0 || len / 2 + 1 > size_t(outSize)) return -1;
    for (size_t i = 0; i < len / 2; ++i) {
        const int hi = Hex(text[2 * i]), lo = Hex(text[2 * i + 1]);
        // Earlier bytes may already be in out without a terminator, so out counts only when the
        // result is not -1.
        if (hi < 0 || lo < 0) return -1;
        out[i] = static_cast<char>(static_cast<unsigned char>(hi << 4 | lo) ^ Mix(key, keyLen, i));
    }
    out[len / 2] = '\0';
    return int(len / 2);
}
