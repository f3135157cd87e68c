// The main form both machine games share: it owns the library's objects
// behind the round's records, draws the records in two passes, and carries
// the round's sends, sounds, texts and close to the frame library.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "MachineRound.h"
#include "shell/GameForm.h"

namespace machines {

// What differs between the two programs' template parts.
struct MachineLook {
    int game;                  // 4 or 6
    size_t messageSize;        // 104 or 88
    const char* firstPicture;  // copied into every record at load
    const char* background;
    uint32_t nameColor, nameBack;
    int nameX, nameY;
    uint32_t poolColor, poolBack;  // of the first, empty pool text
    bool poolTextFirst;            // Game004 draws the pool text before the name
    bool colorFirst;               // Game004 sets a record's colour before its place
};

// The library's pool-text colours once the pool is shown.
constexpr uint32_t kPoolColor = 0x50FF, kPoolBack = 0xFF;
constexpr int kTextSize = 14;
constexpr int kTextStyle = 2;

class cMachineForm : public cGameForm, public MachineIo {
public:
    cMachineForm(const GameVariant& variant, const MachineLook& look, QWidget* owner = nullptr);

    // ---- library slots ----
    void GameMessage(std::span<const uint8_t> msg) override;
    void RenderFrame() override;
    void LogicFrame() override;

    // ---- form events ----
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormClose(TCloseAction& action) override {}

    // ---- what the round asks of the library ----
    void ShowLogoOff() override;
    int PlayerMoney() override;
    int PlayerHandle() override;
    void PlaceButtons() override;
    void PoolText(int pool, int size) override;
    void Play(int slot, bool loop) override;
    void Stop(int slot) override;
    void Send(std::span<const uint8_t> msg) override;
    void DimBackground() override;
    void Close() override;
    void LocalTime(int& minute, int& second, int& millisecond) override;
    void Debug(const char* text) override;

    MachineRound& Round() { return *round_; }
    cImage* Background() const { return background_; }
    cImage* NameText() const { return nameText_; }
    cImage* PoolTextImage() const { return poolText_; }

protected:
    void SetRound(MachineRound* round) { round_ = round; }

    // The template's part of loading: the first picture into every record,
    // the texts; the game then assigns its own pictures.
    void LoadTemplateMedia();
    cImage* Picture(int record, const char* file, int cellW = 0, int cellH = 0);
    void Number(int index, const char* file, int digits);
    void Button(int id, const char* file, int cellW, int cellH);
    void LoadSounds();
    // Game006 sets the card records' cell and scale in the draw step.
    virtual bool DrawsCell(int record) const = 0;
    // Before the numbers are drawn: the records' values into the numbers.
    virtual void BeforeDraw() {}

private:
    void DrawPass(int pass);
    void DrawRecord(int index);

    MachineLook look_;
    MachineRound* round_ = nullptr;
    cImage* background_ = nullptr;
    cImage* nameText_ = nullptr;
    cImage* poolText_ = nullptr;
};

}  // namespace machines
