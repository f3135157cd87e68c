// The cabinet from coin to report: the simulated board file, libAC.so loaded
// by the arcade library from its own folder, the polling thread, and the
// credit bridge against a lobby stand-in whose GUI thread is this test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <vector>

#include "../../../arcade/tests/support/LogLines.h"
#include "ArcadeBridge.h"
#include "ac/Board.h"

namespace {

namespace fs = std::filesystem;

class GuiQueue {
public:
    void Post(std::function<void()> f) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(f));
        }
        wake_.notify_one();
    }
    // Runs posted work until the condition holds; false on time-out.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            std::deque<std::function<void()>> tasks;
            {
                std::unique_lock lock(mutex_);
                wake_.wait_for(lock, std::chrono::milliseconds(20),
                               [this] { return !tasks_.empty(); });
                tasks.swap(tasks_);
            }
            for (auto& t : tasks) t();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
};

class CabinetTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("cabinet-e2e-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        old_ = fs::current_path();
        fs::current_path(folder_);
        setenv("CASINO_BOARD", (folder_ / "board").c_str(), 1);
        board_ = ac::Board::Open(folder_ / "board");
        ASSERT_NE(board_, nullptr);
        board_->SetRunsPerCoin(2);
    }
    void TearDown() override {
        bridge_.reset();
        board_.reset();
        fs::current_path(old_);
        fs::remove_all(folder_);
        unsetenv("CASINO_BOARD");
    }
    sArcadeBridgeHost Host() {
        return {[this](std::function<void()> f) { gui_.Post(std::move(f)); },
                [this]() -> int32_t& { return credit_; }, [this] { ++shows_; },
                [this](int32_t c) { reports_.push_back(c); },
                [this](int32_t c) {
                    sentNow_.push_back(c);
                    return true;
                }};
    }
    // Presses the payout button until the payout has started.
    void Payout() {
        const uint32_t runs = board_->View().motorRuns;
        board_->SetButton(2, kPayoutButton, true);
        ASSERT_TRUE(gui_.RunUntil([&] { return board_->View().motorRuns > runs; }));
        board_->SetButton(2, kPayoutButton, false);
    }
    std::string LogFile() const {
        std::ifstream in(folder_ / "log.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path folder_, old_;
    std::unique_ptr<ac::Board> board_;
    GuiQueue gui_;
    int32_t credit_ = 0;
    int shows_ = 0;
    std::vector<int32_t> reports_;
    std::vector<int32_t> sentNow_;
    std::unique_ptr<cArcadeBridge> bridge_;
};

TEST_F(CabinetTest, CoinsPayoutJamAndLog) {
    bridge_ = std::make_unique<cArcadeBridge>(Host());
    ASSERT_TRUE(bridge_->Initial(nullptr)) << "libAC.so beside the library";
    EXPECT_EQ(board_->View().deviceOpens, 1u);
    bridge_->SetCreditLive();

    // Five coins, five reports of a rising credit.
    for (int i = 1; i <= 5; ++i) {
        ASSERT_EQ(board_->InsertCoins(1), 1);
        ASSERT_TRUE(gui_.RunUntil([&] { return reports_.size() == size_t(i); })) << i;
    }
    EXPECT_EQ(reports_, (std::vector<int32_t>{1, 2, 3, 4, 5}));

    // The payout button pays them all, reporting each coin down to 0.
    Payout();
    ASSERT_TRUE(gui_.RunUntil([&] { return credit_ == 0; }));
    EXPECT_EQ(reports_, (std::vector<int32_t>{1, 2, 3, 4, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(board_->View().coinsPaid, 5u);

    // A jam after two coins: three stay credit, shown and reported.
    reports_.clear();
    board_->InsertCoins(5);
    ASSERT_TRUE(gui_.RunUntil([&] { return credit_ == 5; }));
    board_->SetHopper(ac::HopperMode::Pay, 2);
    Payout();
    ASSERT_TRUE(gui_.RunUntil([&] { return reports_.size() >= 4; }));
    EXPECT_EQ(reports_, (std::vector<int32_t>{5, 4, 3, 3}));
    EXPECT_EQ(credit_, 3);
    EXPECT_EQ(board_->View().hopper, ac::HopperMode::Jammed);
    EXPECT_EQ(board_->View().coinsPaid, 7u);

    // Mended, the second payout pays exactly those three.
    board_->SetHopper(ac::HopperMode::Pay);
    Payout();
    ASSERT_TRUE(gui_.RunUntil([&] { return credit_ == 0; }));
    EXPECT_EQ(reports_, (std::vector<int32_t>{5, 4, 3, 3, 2, 1, 0}));

    // The meters catch up: one pulse for every coin in and out.
    ASSERT_TRUE(gui_.RunUntil([&] {
        const ac::BoardView v = board_->View();
        return v.meterPulses[2] == 10 && v.meterPulses[3] == 10;
    }));
    bridge_->Finish();
    EXPECT_TRUE(sentNow_.empty()) << "nothing was left to report";
    bridge_->Release();
    const ac::BoardView v = board_->View();
    EXPECT_EQ(v.coinsPaid, 10u) << "no coin paid twice";
    EXPECT_EQ(v.coinsInserted, 10u);
    for (uint8_t out : v.outputs) EXPECT_EQ(out, 0);

    // The log holds the tick lines, the event lines and the hopper lines.
    const std::string log = LogFile();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), '\n');
    using arcadetest::kStamp;
    const std::string stamp(kStamp);
    const std::vector<std::pair<const char*, std::string>> forms = {
        {"start", stamp + "Start "},
        {"end", stamp + "End "},
        {"event start", stamp + " While Cnt + Start "},
        {"event end", stamp + " While Cnt + END "},
        {"motor", "Hopper NO "},
        {"time-out", stamp + " Hopper TimeOut 3 "},
        {"owed", stamp + " Hopper owes 3, kept as credit "},
    };
    std::vector<int> seen(forms.size(), 0);
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;  // the line feed the release adds
        bool known = false;
        for (size_t i = 0; i < forms.size(); ++i) {
            if (arcadetest::MatchesLine(line, forms[i].second)) {
                ++seen[i];
                known = true;
                break;
            }
        }
        EXPECT_TRUE(known) << line;
    }
    for (size_t i = 0; i < forms.size(); ++i) EXPECT_GT(seen[i], 0) << forms[i].first;
    EXPECT_EQ(seen[0], seen[1]) << "every tick starts and ends";
}

}  // namespace
