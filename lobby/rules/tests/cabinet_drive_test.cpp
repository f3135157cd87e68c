/*
 * Checks the account number, the reading of identify words, the NVMe conversion and the scan
 * without touching a real drive. Block builds the words a drive would answer with, and Reader
 * wraps such blocks in a DriveReader that cHDSerial takes in place of the system's readers. The
 * scan tests then follow the order Init, Scan, GetDrive and Release, and also check what happens
 * without Init.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "Hdserial.h"

namespace {

// An identify block as a drive would answer: texts high byte first.
IdentifyBlock Block(std::string serial, std::string model) {
    IdentifyBlock b{};
    // Padding with blanks to the full field width means the scan tests also pass through the
    // trimming of trailing blanks.
    serial.resize(20, ' ');
    model.resize(40, ' ');
    for (size_t i = 0; i < 20; i += 2) {
        // The first character of each pair goes into the high byte, at the odd index, the reverse
        // of what IdentifyWordsText undoes.
        b[(10 + i / 2) * 2 + 1] = uint8_t(serial[i]);
        b[(10 + i / 2) * 2] = uint8_t(serial[i + 1]);
    }
    for (size_t i = 0; i < 40; i += 2) {
        b[(27 + i / 2) * 2 + 1] = uint8_t(model[i]);
        b[(27 + i / 2) * 2] = uint8_t(model[i + 1]);
    }
    return b;
}

TEST(DriveId, ComputeDriveId) {
    struct Case {
        std::string serial;
        std::string model;
        int32_t id;
    };
    // The cases cover the order of the maker tests, the prefix rule, skipped and zero-valued
    // characters, and wrapping. In " WD-W12" the leading blank keeps the prefix from matching, so
    // W=32, D=13, W=32, 1 and 2 accumulate to 336212. In "z-Z" both letters count 35, giving 385.
    const Case cases[] = {
        {"ABC-1", "Maxtor 6Y080L0", 400011221},
        {"ABC-1", "MAXTOR STM3160", 400011221},
        {"WD-WCAM12345678", "WDC WD800JB-00JJC0", 512345678},
        {std::string(19, '9'), "ST380011A", 590448383},
        {"", "IC35L060AVV207-0 IBM-", 300000000},
        {"", "IBM-DTLA WDC X", 300000000},
        {"12", "WDC IBM-", 300000012},
        {"  12", "QUANTUM", 600000012},
        {" WD-W12", "WDC ", 500336212},
        {"WD-W", "WDC ", 500000000},
        {"WD-WX", "WDC ", 500000000},
        {"WD-W7", "Maxtor", 400000000},
        {"\x80"
         "123",
         "", 600000000},
        {"1\xa4"
         "2",
         "", 600000102},
        {"z-Z", "", 600000385},
        {"1.2", "", 600000102},
        {"123456789", "", 623456789},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeDriveId(c.serial, c.model), c.id) << c.serial << " / " << c.model;
}

TEST(DriveId, IdentifyWordsText) {
    struct Case {
        std::string serial;  // as stored in the 20 bytes
        std::string text;
    };
    // The text with an embedded zero is built with an explicit length, because a plain literal
    // would stop at that zero.
    const Case cases[] = {
        {"  WD-WCAM1234  ", "  WD-WCAM1234"},
        {"ABC", "ABC"},
        {std::string(20, ' '), " "},  // the first character always stays
        {std::string("AB\0CD", 5), "AB"},
        {"S1\t\r\n", "S1"},
        {"12345678901234567890", "12345678901234567890"},
    };
    for (const Case& c : cases) {
        IdentifyBlock b{};
        for (size_t i = 0; i < 20 && i < c.serial.size(); i += 2) {
            b[(10 + i / 2) * 2 + 1] = uint8_t(c.serial[i]);
            // An odd length leaves the low byte of its last word zero, which ends the text there.
            b[(10 + i / 2) * 2] = i + 1 < c.serial.size() ? uint8_t(c.serial[i + 1]) : 0;
        }
        EXPECT_EQ(IdentifyWordsText(b, 10, 19), c.text) << c.serial;
    }
}

TEST(DriveId, NvmeControllerAnswerBecomesIdentifyWords) {
    uint8_t controller[4096] = {};
    // The literals are padded to exactly 20 and 40 characters, so the copies fill the fields
    // without a terminating zero.
    std::memcpy(controller + 4, "S4EWNX0N123456      ", 20);
    std::memcpy(controller + 24, "Samsung SSD 970 EVO Plus 500GB          ", 40);
    IdentifyBlock words{};
    ASSERT_TRUE(NvmeToIdentifyWords(controller, sizeof controller, words));
    EXPECT_EQ(IdentifyWordsText(words, 10, 19), "S4EWNX0N123456");
    EXPECT_EQ(IdentifyWordsText(words, 27, 46), "Samsung SSD 970 EVO Plus 500GB");
    // One byte short of the end of the model field, the smallest shortage that must be refused.
    EXPECT_FALSE(NvmeToIdentifyWords(controller, 63, words));
}

// A reader that answers at the given positions.
DriveReader Reader(std::map<int, IdentifyBlock> drives, int* calls = nullptr) {
    // The blocks are copied into the reader, which outlives this call. The counter is only pointed
    // to, so it must outlive the reader's use.
    return [drives, calls](int position, IdentifyBlock& words) {
        if (calls) ++*calls;
        auto it = drives.find(position);
        if (it == drives.end()) return false;
        words = it->second;
        return true;
    };
}

TEST(DriveScan, FirstReaderWithDrivesWinsAndKeepsEveryPosition) {
    int laterCalls = 0;
    // Position 5 is written before position 1, yet the record of position 1 comes first, because
    // the scan goes through positions in ascending order.
    cHDSerial hd({Reader({{5, Block("B-2", "WDC B")}, {1, Block("ABC-1", "Maxtor A")}}),
                  Reader({{0, Block("9", "IBM-")}}, &laterCalls)});
    ASSERT_TRUE(hd.Init());
    EXPECT_TRUE(hd.Scan());
    ASSERT_EQ(hd.GetCount(), 2);
    EXPECT_STREQ(hd.GetDrive(0)->serial, "ABC-1");
    EXPECT_STREQ(hd.GetDrive(0)->model, "Maxtor A");
    EXPECT_EQ(hd.GetDrive(0)->id, 400011221);
    EXPECT_STREQ(hd.GetDrive(1)->serial, "B-2");
    // The second reader has a drive too, but it is not asked once the first has added records.
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(hd.GetDrive(-1), nullptr);
    EXPECT_EQ(hd.GetDrive(2), nullptr);
    hd.Release();
    EXPECT_EQ(hd.GetCount(), 0);
    EXPECT_EQ(hd.GetDrive(0), nullptr);
}

TEST(DriveScan, ReaderWithoutARecordLetsTheNextOneTry) {
    // The first answers, but with nothing that names a drive.
    cHDSerial hd({Reader({{0, IdentifyBlock{}}, {3, IdentifyBlock{}}}), Reader({}),
                  Reader({{2, Block("WD-WMAM9", "WDC WD2500")}})});
    hd.Init();
    // Two blank answers add no record, and the second reader has no drives, so the scan must reach
    // the third.
    EXPECT_TRUE(hd.Scan());
    ASSERT_EQ(hd.GetCount(), 1);
    EXPECT_EQ(hd.GetDrive(0)->id, 500001229);  // "AM9" after the five skipped
}

TEST(DriveScan, NothingFoundOrNoList) {
    cHDSerial none({Reader({}), Reader({})});
    none.Init();
    EXPECT_FALSE(none.Scan());
    EXPECT_EQ(none.GetCount(), 0);

    // This reader does have a drive, so the failed scan can only come from the absent list; the
    // same scan succeeds after Init.
    cHDSerial noInit({Reader({{0, Block("1", "X")}})});
    EXPECT_FALSE(noInit.Scan()) << "no list before Init";
    EXPECT_EQ(noInit.GetCount(), 0);
    noInit.Init();
    EXPECT_TRUE(noInit.Scan());
    noInit.Init();  // a new, empty list
    EXPECT_EQ(noInit.GetCount(), 0);
}

}  // namespace
