// The blackjack table form both programs use: the library's slots and the
// form's events feed the step machine, and the screen draws its state. What
// differs between the programs comes from the variant record.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "blackjack/Machine.h"
#include "shell/GameForm.h"

class TForm1 : public cGameForm, public blackjack::Presenter {
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // ---- library slots ----
    void GameMessage(std::span<const uint8_t> msg) override;
    void RenderFrame() override;
    void LogicFrame() override;
    void MoneyDelta(int amount) override;

    // ---- form events ----
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormClose(TCloseAction& action) override;

    // ---- what the machine asks of the screen ----
    void LayoutSeats() override;
    void ShowHand(int seat, int hand) override;
    void ShowSeatCards(int seat) override;
    void ShowSeat(int seat) override;
    void PlaySound(int slot) override;
    void Debug(const std::string& line) override;
    void CloseProgram() override;
    void ReportMoney(int32_t money, int seat) override;
    int32_t PlayerMoney(int seat) override;
    void RecheckHover() override;

    // Whole seconds of the platform clock.
    static int64_t Now();
    void Flush();  // sends what the machine queued

    blackjack::Machine Table;

private:
    void LoadTable();
    cImage* Picture(const char* file, int x, int y, bool shown);
    void SyncControls();
    void DrawHand(int seat, int hand);

    struct SeatSprites {
        cImage* name = nullptr;
        cImage* moneyNow = nullptr;
        std::array<cImage*, 2> labels{};
        std::array<std::array<cImage*, blackjack::kHandCards>, 2> cards{};
        std::array<std::array<cImage*, blackjack::kStackChips>, 2> bets{};
        std::array<cImage*, 2> betTexts{};
    };
    std::array<SeatSprites, blackjack::kSeats> seatSprites_{};
    std::array<cImage*, 12> flying_{};
    std::array<cButton*, blackjack::button::kCount> buttons_{};
    std::array<cImage*, size_t(blackjack::Picture::Count)> pictures_{};
    cImage* desk_ = nullptr;
    size_t flushed_ = 0;
    int mouseX_ = 0, mouseY_ = 0;
};

extern TForm1* Form1;

// The program the next TForm1 plays (the entry sets it; tests too).
void ChooseBlackjackProgram(const blackjack::BlackjackVariant& variant);
// The program entry of a blackjack program.
int BlackjackMain(int argc, char** argv, const blackjack::BlackjackVariant& variant);
