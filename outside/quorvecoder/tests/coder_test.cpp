// The coder library as the lobby loads it: by name from the staged folder.
#include <cctype>

#include "win/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CoderFn = int (*)(const char*, const char*, char*, int);

// Loads the library anew for each test. The two function pointers are valid only while lib is
// held, and lookup by name checks no types, so CoderFn must match the exported signatures.
class CoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        lib = win::DynamicLibrary::Open(CASINO_STAGE_DIR, "QuorveCoder");
        // A fatal failure in SetUp keeps the test body from running, so no test calls through a
        // null pointer.
        ASSERT_NE(lib, nullptr);
        encode = lib->Function<CoderFn>("Encoder");
        decode = lib->Function<CoderFn>("Decoder");
        ASSERT_NE(encode, nullptr);
        ASSERT_NE(decode, nullptr);
    }
    std::unique_ptr<win::DynamicLibrary> lib;
    CoderFn encode = nullptr;
    CoderFn decode = nullptr;
};

TEST_F(CoderTest, RoundTripsAndIsWebSafe) {
    // Includes an empty text, whose result has length 0, and bytes above 0x7F, which are negative
    // where char is signed.
    const char* cases[] = {"id=demo&pw=demo123", "", "\xb4\xfa\xb8\xd5 x", "a"};
    for (const char* text : cases) {
        char enc[256], dec[256];
        const int n = encode(text, "PlovaxWebTide", enc, sizeof enc);
        ASSERT_EQ(n, int(2 * std::string(text).size())) << text;
        // The cast is needed because isxdigit is undefined for negative values other than EOF.
        for (int i = 0; i < n; ++i) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(enc[i]))) << text;
        ASSERT_EQ(decode(enc, "PlovaxWebTide", dec, sizeof dec), int(std::string(text).size()));
        EXPECT_EQ(std::string(dec), text);
    }
}

TEST_F(CoderTest, KeyChangesTheText) {
    char a[64], b[64];
    // The 18 characters need 36 digits and a zero, which fits in 64 bytes.
    encode("id=demo&pw=demo123", "PlovaxWebTide", a, sizeof a);
    encode("id=demo&pw=demo123", "QuillHarborXY", b, sizeof b);
    EXPECT_NE(std::string(a), std::string(b));
    EXPECT_NE(std::string(a), "id=demo&pw=demo123");
}

TEST_F(CoderTest, RefusesBadArguments) {
    char out[8];
    EXPECT_EQ(encode("abcd", "k", out, 8), -1);  // needs 9 bytes
    // Three characters need 7 of the 8 bytes, and the returned length leaves out the terminating
    // zero.
    EXPECT_EQ(encode("abc", "k", out, 8), 6);
    EXPECT_EQ(encode(nullptr, "k", out, 8), -1);
    EXPECT_EQ(encode("a", "", out, 8), -1);
    EXPECT_EQ(decode("abc", "k", out, 8), -1);  // odd length
    EXPECT_EQ(decode("zz", "k", out, 8), -1);   // not hex
}

}  // namespace
