// make-assets <stage folder>: writes the sample installation.
#include "assets/Writer.h"

#include <QGuiApplication>

#include <cstdio>

// Runs each registered generator on the stage folder; a failure is reported and counted without
// stopping the rest, giving exit code 1, or 2 for wrong usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-assets <stage folder>\n");
        return 2;
    }
    // Qt needs this object before a generator draws text.
    QGuiApplication app(argc, argv);
    const assets::fs::path stage = argv[1];
    int failed = 0;
    for (const auto& [name, fn] : assets::Generators()) {
        if (!fn(stage)) {
            std::fprintf(stderr, "make-assets: %s failed\n", name.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
