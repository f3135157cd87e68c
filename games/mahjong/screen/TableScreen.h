// The mahjong table on the frame library: every picture, text, number,
// button and animation, made once by LoadTable, drawn each frame from the
// table state in the order that makes a perspective table overlap; the
// sounds, voices, characters and table animations the table machine asks
// for.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "Characters.h"
#include "MahjongView.h"
#include "TableLayout.h"
#include "TilePlaces.h"
#include "Vantrel.h"

class QWidget;

namespace mahjong::screen {

// Button numbers of the table (given to LoadButton).
constexpr int kTableButtonCount = 16;

// A tile sprite to its place: cell, scale, the two draw flags, position
// (y moved by dy).
void ApplyPlace(cImage* sprite, const TilePlace* place, float dy = 0);

// The library's layout reader as the tile places read it.
class LibraryLayout : public LayoutReader {
public:
    explicit LibraryLayout(cScreenReader* reader) : reader_(reader) {}
    std::optional<LayoutRecord> FindImage(const std::string& name) const override;

private:
    cScreenReader* reader_;
};

class TableScreen : public MahjongView, private SoundOut {
public:
    // places: the tile places read from the layout; owner: the main window
    // the error boxes belong to.
    TableScreen(cVantrel& lib, const TilePlaces& places, QWidget* owner = nullptr);
    // A program whose library starts after its screen is made: the library
    // is asked for when the table loads (nothing is drawn or played before).
    TableScreen(std::function<cVantrel*()> lib, const TilePlaces& places, QWidget* owner = nullptr);

    // Loads the sounds, then every table object.
    void LoadTable(TableState& state) override;
    void RenderFrame(const TableState& state) override;
    // Every logic frame: the idle motions of auto-played seats, the tension
    // music when the server starts playing a seat, the settlement alarm.
    void Step() override;
    std::optional<std::pair<int, int>> Place(const std::string& name) const override;

    void TablePictures(const TableState& state) override;
    void SeatPanel(const TableState& state, int seat) override;
    void ShowTurnFinger(const TableState& state, int seat) override;
    void ScoreBoard(const TableState& state) override;

    void PlaySound(int slot, bool loop = false) override;
    void StopSound(int slot) override;
    void Music(int music) override;
    void SeatCall(int seat, int call) override;
    void NameTile(int seat, TileCode tile) override;

    void CharacterMotion(int seat, int motion) override;
    bool CharacterIdle(int seat) const override;
    int CharacterFrame(int seat) const override;
    bool CharacterMotionEnded(int seat) const override;

    void PlayAnimation(TableAnim anim, const std::string& motion = {}) override;
    void HideAnimation(TableAnim anim) override;
    bool AnimationVisible(TableAnim anim) const override;
    int AnimationFrame(TableAnim anim) const override;
    bool AnimationEnded(TableAnim anim) const override;

    GameSounds& Sounds() { return sounds_; }

    // What tests and the benchmark look at.
    bool Loaded() const { return loaded_; }
    cButton* Button(int number) const;
    cImage* HandBody(int position, int slot) const {
        return hand_[size_t(position & 3)].body[size_t(slot)];
    }
    cImage* HandFace(int position, int slot) const {
        return hand_[size_t(position & 3)].face[size_t(slot)];
    }
    cImage* NameText(int seat) const { return seat_[size_t(seat & 3)].name; }
    const std::string& NameTextOf(int seat) const { return seat_[size_t(seat & 3)].nameText; }
    cImage* ExitHint() const { return exitHint_; }
    cAnimate* Character(int seat) const { return seat_[size_t(seat & 3)].character; }
    cAnimate* TalkBlock() const { return talkBlock_; }
    cAnimate* HintPanel() const { return hintPanel_; }
    bool Mirrored(int seat) const { return seat_[size_t(seat & 3)].mirrored; }
    int MotionOf(int seat) const { return seat_[size_t(seat & 3)].motion; }
    double OwnTilePitch() const { return ownTilePitch_; }
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    const std::array<Box, 2>& HandBoxes() const { return handBoxes_; }

private:
    void LoadSounds();  // the voices come with the seats
    void IdleMotions(TableState& state, uint32_t now);
    void IndicatorMusic(const TableState& state);
    void AlarmStep(const TableState& state);

    // SoundOut: the library's slots.
    void Play(int slot, bool loop) override;
    void PlayStretch(int slot, double from, double to) override;
    void Stop(int slot) override;

    // Loading helpers.
    const ScreenImageRecord* FindPlace(const std::string& name) const;
    cButton* LoadButtonAt(const char* file, const std::string& place, int number, bool visible);
    cImage* Picture(const char* file);
    cImage* Copy(cImage* source);
    cImage* PictureAt(const char* file, const std::string& place, bool cellFromPlace = true);
    cImage* Text();
    cNumberImage* Number(const char* file, int digits, int start, int h, int v);
    void LoadSeat(TableState& state, int seat, int c);
    void PlaceSeatPanel(const TableState& state, int seat);
    void ShowSeatName(const TableState& state, int seat, const char* name);
    void ShowSeatMoney(const TableState& state, int seat);
    void PlaceScoreRow(const TableState& state, int seat, int row);
    void SetCharacterMotion(int seat, int position, int motion);
    void SetText(cImage* image, std::string& shown, const std::string& text, int size,
                 COLORREF color, COLORREF back, const char* font);

    // Drawing helpers.
    void DrawSeatDraw(const TableState& state);
    void DrawDice(const TableState& state);
    void DrawHand(const TableState& state, int position);
    void DrawWall(const TableState& state, int position, bool split);
    void DrawDiscards(const TableState& state, int position);
    void DrawOwnFaces(const TableState& state);
    void DrawSecondLayers(const TableState& state);
    void DrawSeatPanels(const TableState& state);
    void DrawSettlement(const TableState& state);
    void DrawTop(const TableState& state);

    cVantrel* lib_ = nullptr;
    std::function<cVantrel*()> findLib_;
    const TilePlaces& places_;
    QWidget* owner_;
    GameSounds sounds_;
    bool loaded_ = false;
    TableState* state_ = nullptr;     // the table's, from LoadTable on
    std::array<bool, 4> seatAuto_{};  // the auto-play indicators last seen

    // Tiles.
    struct Hand {
        std::array<cImage*, 30> body{}, face{};
        std::array<cImage*, 20> discardBody{}, discardFace{};
        std::array<cImage*, 30> score{};  // 17 hand, 8 flowers, 5 kongs
    };
    std::array<Hand, 4> hand_{};  // by position
    std::array<std::array<std::array<cImage*, 18>, 2>, 4>
        wall_{};  // position, layer 0 High / 1 Low
    std::array<cImage*, 17> ownFace_{};
    std::array<cImage*, 4> drawBody_{}, drawFace_{};
    std::array<int, 4> drawFrame_{};  // the seat-draw tiles' face-down cells
    std::array<bool, 4> indicatorOn_{};
    std::array<Box, 2> handBoxes_{};
    double ownTilePitch_ = 0;

    // Seats (by seat number).
    struct Seat {
        cAnimate *resultPanel = nullptr, *effect = nullptr, *character = nullptr, *layer = nullptr;
        cImage *ai = nullptr, *head = nullptr, *name = nullptr, *money = nullptr,
               *scoreName = nullptr, *scoreMoney = nullptr, *plate = nullptr, *scorePlate = nullptr,
               *mark = nullptr;
        std::array<cNumberImage*, 2> result{};
        std::string nameText, moneyText, scoreNameText, scoreMoneyText;
        std::optional<VoiceClips> clips;
        bool mirrored = false, male = false;
        int characterNumber = 0, motion = 1;
    };
    std::array<Seat, 4> seat_{};

    // The rest of the table.
    cImage *background_ = nullptr, *table_ = nullptr;
    int backgroundNumber_ = -1, tableNumber_ = -1;
    std::array<cImage*, 2> round_{};
    cImage *selectPanel_ = nullptr, *timePanel_ = nullptr;
    cNumberImage* timeNumber_ = nullptr;
    std::array<int, 2> timePlay_{}, timeScore_{};
    std::array<cImage*, 3> dice_{};
    cImage* diceBottom_ = nullptr;
    cAnimate* diceBox_ = nullptr;
    cImage *dealerMark_ = nullptr, *scoreDealerMark_ = nullptr;
    std::array<cButton*, kTableButtonCount> buttons_{};
    cImage *passScore_ = nullptr, *score_ = nullptr;
    std::array<cImage*, 12> listItem_{}, listMark_{};
    std::array<cNumberImage*, 12> listNumber_{};
    cImage* tieSeparator_ = nullptr;
    std::array<cNumberImage*, 2> tieNumber_{};
    cNumberImage* total_ = nullptr;
    cAnimate* passRound_ = nullptr;
    std::array<cNumberImage*, 3> tableNumbers_{};
    cAnimate *finger_ = nullptr, *talkBlock_ = nullptr, *hintPanel_ = nullptr;
    cImage* hintTile_ = nullptr;
    std::array<cAnimate*, 4> autoIndicator_{};  // by position
    cImage* exitBg_ = nullptr;
    cAnimate *addFlower_ = nullptr, *characterTin_ = nullptr;
    std::array<cImage*, 4> panel_{}, panelBlock_{};  // positions 1-3
    cImage* alert_ = nullptr;
    cNumberImage* alertNumber_ = nullptr;
    cImage* buttonPanel_ = nullptr;
    std::array<cImage*, 4> continueChun_{};
    std::array<cNumberImage*, 4> continueNumber_{};
    cImage* exitHint_ = nullptr;
    cNumberImage* exitNumber_ = nullptr;
    int exitNumberX_ = 0;  // kept; nothing reads it
    cAnimate* waitData_ = nullptr;
    std::array<cImage*, 3> exitText_{};
    std::array<std::string, 3> exitTextShown_{};
    cAnimate *thunder_ = nullptr, *thunder2_ = nullptr, *finalMark_ = nullptr;
    cAnimate* alarmWatch_ = nullptr;
};

}  // namespace mahjong::screen
