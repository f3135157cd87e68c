/*
 * Checks which addresses OpenWebPage passes on, by installing an opener that records what it is
 * given and running a table of accepted and refused addresses past it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUrl>

#include "Commands.h"

namespace {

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
    // The opener holds a reference to the local vector, so an empty one replaces it before the
    // vector goes away.
    SetWebOpener({});
}

}  // namespace
