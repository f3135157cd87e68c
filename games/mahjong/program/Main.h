// The mahjong program's main form: the shell's form around the table
// machine, the library behind the machine's link, the screen behind its
// view, the files beside the program and the input routing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MahjongView.h"
#include "TableMachine.h"
#include "TilePlaces.h"
#include "shell/GameForm.h"

class TForm1;

// The screen the table is drawn on; PlainView until the media screen is
// linked in (TableView.cpp).
std::unique_ptr<mahjong::MahjongView> MakeTableView(TForm1& form);

// The ".msg" file: its caption (nullopt when the file is missing) and the
// message texts, up to the first missing or empty key.
struct MessageFile {
    bool found = false;
    std::string title;  // Big5
    std::vector<std::string> texts;
};
MessageFile ReadMessageFile(const std::filesystem::path& file);

class TForm1 : public cGameForm, public mahjong::TableLink {
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // ---- library slots ----
    void GameMessage(std::span<const uint8_t> msg) override;
    void RenderFrame() override;
    void LogicFrame() override;

    // ---- the link ----
    void Send(const std::vector<uint8_t>& msg) override;
    void Login(int32_t id, int32_t stamp) override;
    uint32_t Now() const override;
    std::string MoneyString(int amount) const override;
    std::string PlayerName(int seat) const override;
    int PlayerMoney(int seat) const override;
    bool PlayerMale(int seat) const override;
    int PlayerHandle() const override;
    int GameParam(int index) const override;
    int TableNumber() const override;
    void CloseSocket() override;
    void ShowChat(bool line, bool area) override;
    void ShowLibraryButtons(bool on) override;
    void ShowMoneyButton(bool on) override;
    void TalkMessage(const std::string& big5) override;
    void ShowLogo(bool on) override;
    std::optional<std::pair<int, int>> Cursor() const override { return cursor_; }
    void ForcedExitBox(const std::string& caption, const std::string& text) override;
    void Terminate() override;
    void CloseWindow() override;

    // ---- input ----
    void FormClose(TCloseAction& action) override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // A released button by number, as the library reports it.
    void ButtonReleased(int number);

    // ---- the table ----
    std::unique_ptr<mahjong::MahjongView> View;
    mahjong::TableMachine Table;
    mahjong::TilePlaces Places;
    bool LayoutLoaded = false;
    bool TerminateAsked = false;

protected:
    void AfterInitial() override;

private:
    void SetUpChat();
    std::optional<std::pair<int, int>> cursor_;  // the last mouse move's place
};

extern TForm1* Form1;
