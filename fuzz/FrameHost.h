// A game frame in test mode for one input, its files in the scratch folder.
#pragma once

#include "QtApp.h"
#include "TempFile.h"
#include "VantrelTest.h"

#include <functional>

namespace fuzz {

struct FrameHost : cVantrel {
    std::function<void()> render;
    void RenderFrame() override {
        if (render) render();
    }

    FrameHost() {
        App();
        static const bool once = [] {
            vantrel::SetTestMode(true);
            vantrel::SetTestSourcePath(ScratchDir().string());
            return true;
        }();
        (void)once;
        if (!Initial(nullptr, nullptr, nullptr, "", false, false, 800, 600, 16, true)) std::abort();
    }
    ~FrameHost() { Release(); }
};

// Cells side by side, pure green in each cell's corner.
void WriteStrip(const std::string& name, int cellW, int cellH, int cells);

}  // namespace fuzz
