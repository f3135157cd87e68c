// The roulette game's main form: a thin shell over the pure round. It owns
// the frame library's objects, copies the round's sprite records onto them,
// draws them in order, and turns the round's requests into sounds, sends,
// texts and the money panel. Every library object may be absent (tests run
// the form with no library behind it; a missing picture is not drawn).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "RouletteRound.h"
#include "shell/GameForm.h"

class TForm1 : public cGameForm, public roulette::Host {
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    void LogicFrame() override;
    void RenderFrame() override;
    void GameMessage(std::span<const uint8_t> msg) override;
    void MoneyDelta(int amount) override;

    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormClose(TCloseAction& action) override;

    // roulette::Host
    void Play(int slot, bool loop) override;
    void StopSound(int slot) override;
    bool Playing(int slot) override;
    void Send(const roulette::Message& msg) override;
    void Login() override;
    void EndWaitSync() override;
    void WaitSync(int id, int seconds) override;
    void ReportMoney(int money) override;
    void MoneyButton(bool on) override;
    void MoneyText() override;
    void TableTexts(bool firstTable) override;
    void TotalText() override;
    void ServerStop(const std::string& text) override;
    void LeaveScreen() override;
    void Quit() override;

    roulette::RouletteRound Round{*this};
    int LoadCount = 0;
    // The room, read from the library at load; tests set them before the
    // first frame when no library runs.
    int RoomMode = 0, RoomLevel = 0, MoneyUnit = 1, StartMoney = 0;
    bool QuitAsked = false;
    // Tick count of the last message from the server.
    uint32_t LastHeardTick = 0;
    // Longer than any round: a server that says nothing for so long is gone.
    static constexpr uint32_t kSilenceMs = 90000;
    // Sounds played, oldest first (tests read it; also without a library).
    std::vector<int> SoundLog;

    // Media (read by tests).
    cImage *TableImage = nullptr, *BallImage = nullptr, *WaitImage = nullptr,
           *WaitWordImage = nullptr, *RangeText = nullptr, *TableText = nullptr,
           *RoundText = nullptr, *NameText = nullptr, *MoneyTextImage = nullptr,
           *StartMoneyText = nullptr, *ExitBackground = nullptr, *TotalBetText = nullptr,
           *HintPanel = nullptr, *InfoBlockImage = nullptr, *WinImage = nullptr, *BetHint = nullptr,
           *InfoBox = nullptr;
    std::array<cImage*, roulette::kWheelPictures> WheelImages{};
    std::array<cButton*, 4> ChipButtons{};
    cButton *ConfirmButton = nullptr, *RebetButton = nullptr, *ExitButton = nullptr;
    cButton* SelectedChipButton = nullptr;
    cNumberImage *CountdownNumber = nullptr, *WinNumber = nullptr;
    std::array<std::array<cImage*, roulette::kStackSprites>, roulette::kLedgerAreas> OtherStacks{},
        OwnStacks{};
    std::array<cImage*, roulette::kLedgerAreas> MarkImages{};
    std::array<cImage*, roulette::kHistorySize> HistoryImages{};
    std::array<cImage*, roulette::kHintDigits> HintDigits{};
    std::array<cImage*, roulette::kInfoDigits> InfoDigits{};

    // Copies the round's state onto the library's objects (each frame
    // before drawing; tests call it to look at the objects at once).
    void SyncSprites();

protected:
    // F1 takes a screenshot while the table runs.
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    void LoadTable();
    void SetText(cImage* image, const std::string& big5, COLORREF color, COLORREF back);
    std::string MoneyString(int amount);
    void SyncButtons();
    bool WatchTheServer(uint32_t now);

    // What was last copied, so an unchanged sprite costs a compare.
    std::array<std::array<roulette::Sprite, roulette::kStackSprites>, roulette::kLedgerAreas>
        shownOwn_{}, shownOther_{};
    int shownChip_ = -1;
};

extern TForm1* Form1;
