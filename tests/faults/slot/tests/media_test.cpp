// Game019 over a hostile media settings file: every number in it at the
// integer limit. The game loads, takes its setup, plays a spin and shows its
// first frames without overflowing its layout (the sanitizer build stops on
// any overflow).
#include <gtest/gtest.h>

#include <QApplication>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Main.h"
#include "SlotServer.h"
#include "support/GameRig.h"
#include "vcl/IniFile.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace slot;
using namespace slotserver;

// "Key=123" with value in place of the number; any other line as it is.
std::string WithValue(const std::string& line, const std::string& value) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return line;
    const bool cr = !line.empty() && line.back() == '\r';
    std::string v = line.substr(eq + 1, line.size() - eq - 1 - (cr ? 1 : 0));
    const size_t digits = v.starts_with('-') ? 1 : 0;
    if (v.size() == digits || v.find_first_not_of("0123456789", digits) != std::string::npos)
        return line;
    return line.substr(0, eq + 1) + value + (cr ? "\r" : "");
}

// The staged media with every numeric value of every settings file replaced.
fs::path HostileMedia(const fs::path& to, const std::string& value) {
    fs::remove_all(to);
    fs::copy(support::GameRig::InstalledMedia(19), to, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(to)) {
        if (!e.is_regular_file() || e.path().filename() != "Source") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        std::string line;
        while (std::getline(in, line)) text << WithValue(line, value) << '\n';
        in.close();
        std::ofstream(e.path(), std::ios::binary) << text.str();
    }
    return to;
}

class SlotHostileMedia : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        rig_.Close();
        rig_.StopServer();
        fs::remove_all(media_);
    }

    win::ScopedMessageBoxHook boxes_;
    Settings settings_;
    std::unique_ptr<SlotHandler> handler_;
    support::GameRig rig_{"faults_slot_media", 19};
    fs::path media_ = rig_.Folder() / "hostile_media";
    TForm1* form_ = nullptr;
};

TEST_P(SlotHostileMedia, LoadsAndPlaysItsFirstFrames) {
    ASSERT_TRUE(fs::exists(support::GameRig::InstalledMedia(19) / "Source01" / "Source"))
        << "the sample installation is written by the build";
    rig_.UseMedia(HostileMedia(media_, GetParam()));
    {
        std::ifstream in(media_ / "Source01" / "Source");
        std::string all((std::istreambuf_iterator<char>(in)), {});
        ASSERT_NE(all.find(std::string("Left=") + GetParam()), std::string::npos);
    }
    settings_.startCredits = 5000;
    handler_ = std::make_unique<SlotHandler>(settings_, 7);
    ASSERT_TRUE(rig_.Serve(*handler_, SlotRoom(settings_, 1, 0, 1)));
    ASSERT_TRUE(rig_.SetCommandLine());
    ASSERT_TRUE(rig_.Open(form_, Form1));
    ASSERT_TRUE(rig_.RunUntil([&] { return form_->State() == SlotState::Idle; }, 3000, {}, 2));
    EXPECT_EQ(form_->Credits, 5000);
    // Places and sizes are clamped to what a screen can hold.
    ASSERT_NE(form_->Screen.M.desk, nullptr);
    EXPECT_LE(form_->Screen.M.desk->GetX(), float(kScreenLimit));
    EXPECT_GE(form_->Screen.M.desk->GetX(), float(-kScreenLimit));

    ASSERT_TRUE(form_->PressButton("Spin"));
    ASSERT_TRUE(
        rig_.RunUntil([&] { return form_->State() == SlotState::ResultShown; }, 3000, {}, 2));
    rig_.Step(60);
    EXPECT_NE(form_->State(), SlotState::Load);
}

INSTANTIATE_TEST_SUITE_P(Limits, SlotHostileMedia, ::testing::Values("2147483647", "-2147483648"));

}  // namespace
