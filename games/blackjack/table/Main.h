// The blackjack table form both programs use: the library's slots and the
// form's events feed the step machine, and the screen draws its state. What
// differs between the programs comes from the variant record.
#pragma once

#include <QPointer>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "blackjack/Machine.h"
#include "shell/GameForm.h"

class TForm2;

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

    // ---- what the machine asks of the screen (Seats.cpp, Settle.cpp, Render.cpp) ----
    void LayoutSeats() override;
    void ShowHand(int seat, int hand) override;
    void ShowSeatCards(int seat) override;
    void ShowSeat(int seat) override;
    void SplitShift(int seat) override;
    void ShowPayout(int seat, blackjack::PayoutKind kind) override;
    void SettleWins(int frame) override;
    void SettleNatural(int seat, int frame) override;
    void TakeLostBet(int seat, int frame) override;
    void SettleAgainstDealer(int mode, int frame) override;
    void ShowBoxHighlight(int seat) override;
    void PlaceActionMenu(int show, blackjack::Point at) override;
    void ShowShoe() override;
    void ShowEndPanel() override;
    void ShowChipButtons(int32_t money) override;
    void PlaySound(int slot) override;
    void Debug(const std::string& line) override;
    void CloseProgram() override;
    void ReportMoney(int32_t money, int seat) override;
    int32_t PlayerMoney(int seat) override;
    void RecheckHover() override;
    bool EffectsPlaying() override;
    void PlayNaturalEffect(int seat) override;

    // Whole seconds of the platform clock.
    static int64_t Now();
    void Flush();  // sends what the machine queued

    blackjack::Machine Table;

    // The sprites of one seat (its 80 places).
    struct SeatSprites {
        cImage* name = nullptr;
        cImage* moneyAtJoin = nullptr;
        cImage* moneyNow = nullptr;
        cImage* insuranceText = nullptr;
        std::array<cImage*, blackjack::kStackChips> insurance{};
        std::array<cImage*, 2> labels{};
        std::array<std::array<cImage*, blackjack::kStackChips>, 2> payouts{};
        std::array<cImage*, 2> payoutTexts{};
        std::array<std::array<cImage*, blackjack::kStackChips>, 2> bets{};
        std::array<cImage*, 2> betTexts{};
        std::array<std::array<cImage*, blackjack::kHandCards>, 2> cards{};
    };
    const SeatSprites& Sprites(int seat) const { return seatSprites_[size_t(seat)]; }
    bool ErrorBoxShown() const;

private:
    using Stack = std::array<cImage*, blackjack::kStackChips>;

    // Loader.cpp
    static const char* TextFont();
    void LoadTable();
    void DrawRuleDigits(bool limits);
    cImage* Picture(const char* file, int x, int y, bool shown);
    cImage* Copy(cImage* sheet, blackjack::Point cell);
    cImage* Text(const std::string& text, int size, COLORREF colour, bool shown);
    void LoadButtons();
    void LoadHistory();
    // Render.cpp
    void SyncControls();
    void DrawTable();
    void DrawFlights();
    void DrawCountdown();
    void DrawActingMark();
    void DrawHistory();
    void PulseHighlight();
    void DrawDigits(std::span<cImage* const> sprites, blackjack::Point at, int dx, int64_t value,
                    int count, int divisor, int cellOffset, bool leftAligned);
    void ShowOwnMoney();
    // Seats.cpp
    void SetTextKeepPlace(cImage* text, const std::string& utf8, int size, COLORREF colour);
    void ShowStack(int64_t amount, const Stack& chips);
    void ShowAmount(int64_t amount, cImage* text, const Stack& chips, bool hideStack);
    void ShowDealerHeader();
    void ShowErrorBox();
    void ShowSeatHover(int x, int y);
    void HistoryHover(int x, int y);
    // Settle.cpp
    void FollowPayout(int seat, int hand, const Stack& onto, int rise);
    void SendDown(int seat, int hand);

    std::array<SeatSprites, blackjack::kSeats> seatSprites_{};
    std::array<cImage*, 12> flying_{};
    std::array<cButton*, blackjack::button::kCount> buttons_{};
    std::array<cImage*, size_t(blackjack::Picture::Count)> pictures_{};
    cImage* desk_ = nullptr;
    std::array<cImage*, 2> countdown_{};  // units, tens
    std::array<cImage*, 32> ruleDigits_{};
    std::array<cImage*, 9> ownDigits_{};
    cImage* ownName_ = nullptr;
    cImage* ownMoney_ = nullptr;  // the banker table's own money text
    cImage* highlight_ = nullptr;
    int pulse_ = 0;
    cAnimate* actingMark_ = nullptr;  // the three-box table's animation
    cImage* cardBox_ = nullptr;
    std::array<cImage*, 6> piles_{};
    cImage* actionMenu_ = nullptr;
    std::array<cAnimate*, 2> effects_{};  // the banker table's natural effects, max and min
    std::array<cImage*, 3> endTexts_{};
    // The round history panel.
    cImage* listBack_ = nullptr;
    std::array<cImage*, 2> moreBack_{};
    cAnimate* rowMarker_ = nullptr;
    cImage* rowNumbers_ = nullptr;
    cImage* totalsDealer_ = nullptr;
    cImage* totalsBoxes_ = nullptr;
    cImage* smallCards_ = nullptr;
    cImage* amounts_ = nullptr;
    int hoverRow_ = -1;
    cImage* clock_ = nullptr;  // the action menu's clock part
    bool moneyShown_ = true;
    int32_t chosenChip_ = -1;
    QPointer<TForm2> errorBox_;  // the box may be freed by others
    size_t flushed_ = 0;
    int mouseX_ = 0, mouseY_ = 0;
};

extern TForm1* Form1;

// The program the next TForm1 plays (the entry sets it; tests too).
void ChooseBlackjackProgram(const blackjack::BlackjackVariant& variant);
// The program entry of a blackjack program.
int BlackjackMain(int argc, char** argv, const blackjack::BlackjackVariant& variant);
