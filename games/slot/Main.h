// The slot game's main form: the library's slots and the system's handler
// names, each forwarding to the play (SlotPlay); the form is the play's host
// and turns its requests into calls of the frame library.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "SlotPlay.h"
#include "shell/GameForm.h"

class TForm1 : public cGameForm, public SlotHost, public SlotPlay {
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // ---- library slots ----
    void GameMessage(std::span<const uint8_t> msg) override { HandleMessage(msg); }
    void RenderFrame() override { RenderStep(); }
    void LogicFrame() override { LogicStep(); }
    void MoneyDelta(int amount) override { AddMoney(amount); }

    // ---- the system's handlers ----
    void FormKeyUp(uint16_t& key, TShiftState) override { KeyUp(key); }
    void FormMouseDown(TMouseButton, TShiftState, int x, int y) override { MouseDown(x, y); }
    void FormMouseMove(TShiftState, int x, int y) override { MouseMove(x, y); }
    void FormMouseUp(TMouseButton, TShiftState, int, int) override { MouseUp(); }
    void FormClose(TCloseAction& action) override { action = caNone, CloseRequest(); }

    using SlotPlay::State;

    // ---- SlotHost, on the frame library ----
    void SendToServer(const slot::Outgoing& out) override;
    void SetPlayerMoneyStatus(int money, int who) override;
    int GetMoneyStatus() override;
    std::optional<int> PlayerMoney(int handle) override;
    void MoneyButtonShown(bool on) override;
    void MoneyButtonAt(int x, int y) override;
    bool LinkClosed() override;
    void HideLogo() override;
    void Snapshot() override;
    void ButtonDown() override;
    void ButtonMove(int x, int y) override;
    int ButtonUp() override;
    void Quit() override;
    void StateChanged(int state) override { GameState = state; }
    std::optional<TableStart> Start() override;
    std::optional<MediaSettings> LoadMedia(SlotScreen& screen, slot::SlotRound& round,
                                           const std::string& playerName) override;
};

extern TForm1* Form1;
