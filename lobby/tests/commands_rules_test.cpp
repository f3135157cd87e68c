#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUrl>

#include "Commands.h"

namespace {

TEST(LobbyCommands, HallPagesStepOverHallsWithGames) {
    // Hall 0 "A" has 13 games (pages 0..2), hall 1 none, hall 2 "B" 4 games.
    const std::vector<Hall> halls = {{13, "", true}, {0, "http://x.example/", true}, {4, "", true}};
    struct Case {
        int hall, page, direction;
        HallStep want;
    };
    const Case cases[] = {
        {0, 0, +1, {0, 1, false}},
        {0, 2, +1, {2, 0, true}},   // past A's last page: B's first
        {2, 0, -1, {0, 2, true}},   // before B's first page: A's last
        {2, 0, +1, {0, 0, true}},   // wraps to the first hall with games
        {0, 0, -1, {2, 0, true}},   // wraps backwards, B has one page
        {0, 1, -1, {0, 0, false}},
    };
    for (const Case& c : cases) {
        const HallStep got = StepHallPage(halls, c.hall, c.page, c.direction);
        EXPECT_EQ(got.hall, c.want.hall) << c.hall << "/" << c.page << " " << c.direction;
        EXPECT_EQ(got.page, c.want.page) << c.hall << "/" << c.page << " " << c.direction;
        EXPECT_EQ(got.reopen, c.want.reopen) << c.hall << "/" << c.page << " " << c.direction;
    }
    // The only hall with games steps onto itself.
    const HallStep self = StepHallPage({{7, "", true}}, 0, 1, +1);
    EXPECT_EQ(self.hall, 0);
    EXPECT_EQ(self.page, 0);
    EXPECT_TRUE(self.reopen);
}

TEST(LobbyCommands, HotButtonPagesWrap) {
    struct Case {
        int page, count, perPage, direction, want;
    };
    const Case cases[] = {
        {0, 8, 4, -1, 1}, {0, 9, 4, -1, 2}, {1, 8, 4, +1, 0}, {1, 9, 4, +1, 2},
        {2, 9, 4, +1, 0}, {1, 9, 4, -1, 0},
        {0, 9, 0, +1, 0},  // no page size: nothing to step
        {0, 0, 4, -1, 0},  // no hot buttons
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepHotButtonPage(c.page, c.count, c.perPage, c.direction), c.want)
            << c.page << " " << c.count << "/" << c.perPage << " " << c.direction;
}

TEST(LobbyCommands, OnlyWebAddressesReachTheOpener) {
    std::vector<std::string> opened;
    SetWebOpener([&](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"http://casino.example/news", true},
        {"HTTPS://casino.example/a?b=c", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"http://", false},
        {"", false},
        {"ftp://casino.example/", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(OpenWebPage(c.address), c.opens) << c.address;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
    }
    SetWebOpener({});
}

}  // namespace
