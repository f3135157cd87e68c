// The mahjong table drawn by its screen on the frame library, from scripted
// table states, with the sample media: snapshots, pixel probes, texts and
// the sound log.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TableScreen.h"
#include "VantrelTest.h"
#include "support/GameRig.h"
#include "text/Big5.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace mahjong;
using namespace mahjong::screen;

// A server that logs the player in and says nothing more.
struct Quiet : gameserver::GameHandler {
    void OnMessage(gameserver::Session&, std::span<const uint8_t>) override {}
};

// The table's program reduced to the screen: the first logic frame reads
// the layout and loads the table, every frame draws the state.
struct Table : cVantrel {
    TableState state;
    TilePlaces places;
    std::unique_ptr<TableScreen> screen;
    std::function<void(TilePlaces&)> editPlaces;
    void LogicFrame() override {
        if (screen) {
            screen->Step();
            return;
        }
        GetScreenReader()->LoadFromFile((std::string(GetSourcePath()) + "/Game023.scr").c_str());
        LoadTilePlaces(LibraryLayout(GetScreenReader()), places);
        if (editPlaces) editPlaces(places);
        state.ownSeat = GetPlayerHandle();
        state.alternative = GetGameParam(3) == 1;
        for (int s = 0; s < 4; ++s)
            state.seats[size_t(s)].male = GetPlayerSex(s) != 0,
            state.seats[size_t(s)].character = s;
        screen = std::make_unique<TableScreen>(*this, places);
        screen->LoadTable(state);
    }
    void RenderFrame() override {
        if (screen) screen->RenderFrame(state);
    }
};

class MahjongTable : public ::testing::Test {
protected:
    void TearDown() override {
        if (table_) table_->Release(), table_.reset();
        QApplication::processEvents();
    }
    // own: the player's seat; params: the room's five words.
    void Start(int own = 0, std::array<int, 5> params = {1, 0, 0, 3, 1},
               std::function<void(TilePlaces&)> edit = {}) {
        gameserver::RoomSetup room;
        room.handle = own;
        room.playerMax = 4;
        room.money = 20000;
        room.sex = 1;
        room.params = params;
        // Seats 1 and 3 are taken, seat 2 has no player's name.
        for (int s : {1, 3})
            if (s != own)
                room.others.push_back({s, s == 1 ? "Alice" : "Bob", 15000 + s, s == 3 ? 1 : 0});
        ASSERT_TRUE(rig_.Serve(handler_, room));
        table_ = std::make_unique<Table>();
        table_->editPlaces = std::move(edit);
        table_->SetGameNumber(23);
        ASSERT_TRUE(table_->Initial(nullptr, nullptr, nullptr, rig_.CommandLine().c_str(), false,
                                    false, 800, 600, 16, true));
        rig_.Attach(table_.get());
        ASSERT_TRUE(rig_.Connected());
        ASSERT_TRUE(rig_.RunUntil([&] { return table_->screen && table_->screen->Loaded(); }, 200));
    }
    TableState& S() { return table_->state; }
    TableScreen& Screen() { return *table_->screen; }
    // The seats take their places and winds; the walls stand; each seat
    // holds 16 tiles, the dealer (the own seat) 17.
    void Deal() {
        S().seatsDrawn = true;
        S().dealerWind = 0;
        S().wall.Reset();
        S().wall.SetUp(0, 0, 10);
        for (int i = 0; i < 16 * 4 + 1; ++i) S().wall.DrawFromFront();
        for (int s = 0; s < 4; ++s) {
            SeatModel& m = S().seats[size_t(s)];
            m.wind = (s - S().ownSeat + 4) % 4;
            m.tiles = s == S().ownSeat ? 17 : 16;
            for (int i = 0; i < 17; ++i) m.hand[size_t(i)] = (i * 2 + s) % 34;
        }
    }
    int Red(int x, int y) const { return support::GameRig::Channel(rig_.Px(x, y), 0); }
    int Green(int x, int y) const { return support::GameRig::Channel(rig_.Px(x, y), 1); }
    int Blue(int x, int y) const { return support::GameRig::Channel(rig_.Px(x, y), 2); }
    const TilePlace& P(const PlaceTable<4, 17>& t, int pos, int i) { return *t.At(pos, i); }
    int Events(const std::string& what, int slot) const {
        int n = 0;
        for (const auto& e : vantrel::SoundLog(table_.get())) n += e.what == what && e.slot == slot;
        return n;
    }

    Quiet handler_;
    support::GameRig rig_{"mahjong_table", 23};
    std::unique_ptr<Table> table_;
};

TEST_F(MahjongTable, SeatDrawShowsPanelWindTilesAndDice) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int k = 0; k < 4; ++k) {
        S().seatDraw[size_t(k)].visible = true;
        S().seatDraw[size_t(k)].wind = k;
    }
    S().seatDraw[1].faceUp = true;
    S().flags = kFlagLoaded | kFlagDiceRolling | kFlagDiceShown;
    S().dice = {1, 4, 6};
    rig_.Step(2);
    rig_.Snap("seat_draw");
    // The panel, a face-down wind tile (its green back), the turned one
    // (ivory) and a die (white).
    EXPECT_GT(Red(250, 380), 40);
    const SeatDrawTile& d0 = S().seatDraw[0];
    EXPECT_GT(Green(d0.x + 20, d0.y + 12), 2 * Red(d0.x + 20, d0.y + 12));
    const SeatDrawTile& d1 = S().seatDraw[1];
    EXPECT_GT(Red(d1.x + 6, d1.y + 4), 200);
    EXPECT_GT(Blue(352 + 3, 262 + 3), 200);
    // No tile of the table yet: the own hand's place is still empty of tiles.
    EXPECT_FALSE(rig_.Any(30, 560, 600, 10, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 230 && support::GameRig::Channel(c, 1) > 230;
    }));
}

TEST_F(MahjongTable, DealtTableShowsWallsHandsAndFaces) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Deal();
    S().flags = kFlagLoaded;
    screen::TableScreen& sc = Screen();
    sc.TablePictures(S());
    for (int s = 0; s < 4; ++s) sc.SeatPanel(S(), s);
    rig_.Step(2);
    rig_.Snap("dealt_table");
    // Own standing faces: slot 0 holds tile 0 (a red character), slot 1
    // tile 2, slot 5 tile 10 (blue dots).
    const TilePlace& f0 = *table_->places.ownStandFace.At(0, 0);
    EXPECT_TRUE(rig_.Any(f0.x, f0.y, 30, 30, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 150 && support::GameRig::Channel(c, 2) < 80;
    }));
    const TilePlace& f5 = *table_->places.ownStandFace.At(0, 5);
    EXPECT_TRUE(rig_.Any(f5.x, f5.y, 30, 30, [](uint16_t c) {
        return support::GameRig::Channel(c, 2) > 150 && support::GameRig::Channel(c, 0) < 80;
    }));
    // The seventeenth stands apart, and the top seat's hand shows backs.
    const TilePlace& f16 = *table_->places.ownStandFace.At(0, 16);
    EXPECT_GT(Red(f16.x + 4, f16.y + 40), 200);
    const TilePlace& top = P(table_->places.handStand, 2, 3);
    EXPECT_GT(Green(top.x + 10, top.y + 15), 2 * Red(top.x + 10, top.y + 15));
    // A wall stack of the right side stands; the front draws took the first
    // stacks of the own side.
    const TilePlace& w = *table_->places.wallHigh.At(3, 12);
    EXPECT_GT(Blue(w.x + 12, w.y + 8), Red(w.x + 12, w.y + 8) + 40);
    // The dealer's mark is up (red) beside the own seat plate.
    EXPECT_TRUE(rig_.Any(280, 500, 30, 26, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 180 && support::GameRig::Channel(c, 1) < 80;
    }));
    // The own seat has no character.
    EXPECT_EQ(sc.Character(S().ownSeat), nullptr);
    EXPECT_NE(sc.Character(1), nullptr);
    EXPECT_DOUBLE_EQ(sc.OwnTilePitch(), 40.0);
}

TEST_F(MahjongTable, OwnTurnAndClaimChanceShowTheirButtons) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Deal();
    S().flags = kFlagLoaded | kFlagSelecting | kFlagOwnTurn;
    for (int b : {kBtnKong, kBtnWin, kBtnPass}) S().buttons.shown[size_t(b)] = true;
    S().buttons.optionPanel = true;
    S().timer.pictureShown = true;
    S().timer.number = 9;
    S().raised[16] = true;
    rig_.Step(2);
    rig_.Snap("own_turn");
    EXPECT_TRUE(Screen().Button(kBtnWin)->GetVisible());
    EXPECT_FALSE(Screen().Button(kBtnChow)->GetVisible());
    // The win button (red) at its place, the raised drawn tile 20 higher.
    EXPECT_GT(Red(518 + 30, 462 + 14), 150);
    const TilePlace& f16 = *table_->places.ownStandFace.At(0, 16);
    EXPECT_GT(Red(f16.x + 4, f16.y - 20 + 4), 200);

    // Another seat's discard: only the pass button.
    S().buttons = {};
    S().buttons.shown[kBtnPass] = true;
    S().buttons.optionPanel = false;
    rig_.Step(2);
    rig_.Snap("claim_chance");
    EXPECT_TRUE(Screen().Button(kBtnPass)->GetVisible());
    EXPECT_FALSE(Screen().Button(kBtnWin)->GetVisible());
    EXPECT_GT(Blue(582 + 30, 462 + 8), 120);
}

TEST_F(MahjongTable, DrawingOrderAndConcealedKongs) {
    // Tile 9 of the own laid-down hand overlaps tile 8 from the right.
    ASSERT_NO_FATAL_FAILURE(Start(0, {1, 0, 0, 3, 1}, [](TilePlaces& p) {
        TilePlace* nine = p.handSit.Mutable(0, 9);
        TilePlace* nineFace = p.sitFace.Mutable(0, 9);
        const int dx = p.handSit.At(0, 8)->x + 12 - nine->x;
        nine->x += dx, nineFace->x += dx;
    }));
    Deal();
    SeatModel& own = S().Own();
    own.tiles = 10;
    own.faceUp = true;
    for (int i = 0; i < 10; ++i) own.hand[size_t(i)] = i == 8 ? 0 : 9;  // 8: characters, else dots
    // The top seat's concealed kong: three tiles laid down face down.
    SeatModel& top = S().seats[size_t(S().positionSeat[2])];
    top.melds = 1;
    top.meldKind[0] = 2;
    top.meldShown[0] = false;
    for (int i = 0; i < 3; ++i) top.laidDown[size_t(i)] = true, top.hand[size_t(i)] = 5;
    S().flags = kFlagLoaded;
    rig_.Step(2);
    rig_.Snap("drawing_order");
    // Where 8 and 9 overlap, tile 8's red face lies on top, and none of 9's
    // blue shows.
    const TilePlace& face9 = *table_->places.sitFace.At(0, 9);
    const TilePlace& face8 = *table_->places.sitFace.At(0, 8);
    const int overlap = face8.x + 39 - face9.x;
    ASSERT_GT(overlap, 20);
    auto red = [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 150 && support::GameRig::Channel(c, 2) < 80;
    };
    auto blue = [](uint16_t c) {
        return support::GameRig::Channel(c, 2) > 150 && support::GameRig::Channel(c, 0) < 80;
    };
    EXPECT_TRUE(rig_.Any(face9.x, face9.y, overlap, 26, red));
    EXPECT_FALSE(rig_.Any(face9.x, face9.y, overlap, 26, blue));
    // Backs, not faces, over the kong.
    const TilePlace& kong = P(table_->places.handSit, 2, 1);
    EXPECT_GT(Green(kong.x + 10, kong.y + 14), 2 * Red(kong.x + 10, kong.y + 14));
}

TEST_F(MahjongTable, SettlementBoard) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Deal();
    S().flags = kFlagLoaded | kFlagSettlement | kFlagBoardComplete;
    S().result.winner = 1;
    S().result.faceUp = 1;
    S().result.amount = {-300, 900, -300, -300};
    for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < 17; ++i) S().result.hands[size_t(s)][size_t(i)] = (i + s) % 27;
        S().settlement.resultShown[size_t(s)] = true;
    }
    S().settlement.items = {{3, 1}, {8, 4}, {20, 2}};
    Screen().ScoreBoard(S());
    rig_.Step(3);
    rig_.Snap("settlement");
    // The board's dark field, the heads (the winner's gold), a result number.
    EXPECT_LT(Red(150, 300), 60);
    const int winnerRow = 1;  // seat 1 is the next in play order: position 3, row 1
    EXPECT_GT(Red(382 + 38, ScoreRow(winnerRow).headY + 10), 150);
    EXPECT_GT(Green(382 + 38, ScoreRow(winnerRow).headY + 10), 100);
    // Every seat's settlement hand is face up: ivory at the first tile.
    const TilePlace& t = *table_->places.scoreHand.At(2, 0);
    EXPECT_TRUE(rig_.Lit(t.x, t.y, 14, 19));
    EXPECT_TRUE(rig_.Lit(295 - 30, 127, 30, 16));  // the first score number
    // Item 8 (row 1) shows its two halves in the tie digits (yellow) after
    // the separator's width.
    EXPECT_TRUE(rig_.Any(152 + 12, 127 + 24, 10, 16, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 200 && support::GameRig::Channel(c, 1) > 180 &&
               support::GameRig::Channel(c, 2) < 160;
    }));
}

TEST_F(MahjongTable, LeaveDialogOnly) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Deal();
    S().flags = kFlagLeaving;
    S().exitTexts = {"player", "20000", "19000"};
    S().exitPlaces = {{{264, 178}, {340, 224}, {340, 274}}};
    rig_.Step(2);
    rig_.Snap("leave_dialog");
    EXPECT_TRUE(rig_.Lit(340, 274, 60, 20));
    // Nothing of the table beneath: the own hand's place is bare.
    const TilePlace& f0 = *table_->places.ownStandFace.At(0, 0);
    EXPECT_LT(Red(f0.x + 10, f0.y + 10), 80);
    for (int n = 0; n < kTableButtonCount; ++n) {
        cButton* b = Screen().Button(n);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_FALSE(b->GetVisible()) << n;
    }
}

TEST_F(MahjongTable, OverTurnRoom) {
    ASSERT_NO_FATAL_FAILURE(Start(0, {99, 0, 0, 3, 1}));
    EXPECT_TRUE(S().overTurn);
    S().flags = kFlagLoaded;
    rig_.Step(2);
    rig_.Snap("over_turn_seat_draw");
    ASSERT_NE(Screen().ExitHint(), nullptr);
    EXPECT_TRUE(Screen().ExitHint()->GetVisible());
    EXPECT_GT(Green(420 + 6, 4 + 6), 60);  // the green over-turn hint
    EXPECT_FALSE(Screen().Button(12)->GetEnable());
    EXPECT_FALSE(Screen().Button(13)->GetEnable());
    // The exit number never shows, even in the settlement.
    Deal();
    S().flags = kFlagLoaded | kFlagSettlement;
    S().settlement.handsLeft = 3;
    rig_.Step(2);
    EXPECT_FALSE(rig_.Lit(545 - 12, 8, 24, 18));
}

TEST_F(MahjongTable, SeatNames) {
    ASSERT_NO_FATAL_FAILURE(Start(0));
    // Seat 2 has no name and sits opposite.
    EXPECT_EQ(text::Big5ToUtf8(Screen().NameTextOf(2)), "暱稱 : 玩家0003");
    EXPECT_EQ(Screen().NameTextOf(1), text::B5("暱稱 : ") + "Alice");
}

TEST_F(MahjongTable, OwnSeatNameHasNoPrefix) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    S().seats[2].name.clear();
    Screen().SeatPanel(S(), 2);
    EXPECT_EQ(text::Big5ToUtf8(Screen().NameTextOf(2)), "玩家0003");
}

TEST_F(MahjongTable, MissingPlaceGivesOneBoxNamingIt) {
    const fs::path media =
        fs::temp_directory_path() / ("mahjong_table_media_" + std::to_string(::getpid()));
    fs::remove_all(media);
    fs::create_directories(media);
    std::ifstream in(support::GameRig::InstalledMedia(23) / "Game023.scr", std::ios::binary);
    std::ofstream out(media / "Game023.scr", std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Operater\\ButtonPanel ", 0) != 0) out << line << "\n";
    out.close();
    rig_.UseMedia(media);
    win::ScopedMessageBoxHook boxes([](const win::MessageBoxCall&) { return win::IDOK; });
    ASSERT_NO_FATAL_FAILURE(Start());
    int errors = 0;
    for (const auto& c : boxes.Calls())
        if (c.caption == "Screen Data Error") {
            ++errors;
            EXPECT_EQ(c.text, "Operater\\ButtonPanel");
        }
    EXPECT_EQ(errors, 1);
    table_->Release(), table_.reset();
    fs::remove_all(media);
}

TEST_F(MahjongTable, SoundOffKeepsCharactersAndBubbles) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Deal();
    S().flags = kFlagLoaded;
    S().soundOn = false;
    Screen().SeatCall(1, 1);
    Screen().CharacterMotion(1, kMotionClaim);
    Screen().PlaySound(kSoundButton);
    Screen().Music(0);
    rig_.Step(1);
    EXPECT_EQ(Events("stretch", VoiceSlot(1)), 0);
    EXPECT_EQ(Events("play", kSoundButton), 0);
    EXPECT_EQ(Events("loop", 0), 0);
    EXPECT_TRUE(Screen().TalkBlock()->GetVisible());
    EXPECT_EQ(Screen().MotionOf(1), kMotionClaim);
    EXPECT_NE(Screen().Character(1)->GetStatus(), 0);
    // Sound on again: the voice plays its clip (pong: clip 1).
    S().soundOn = true;
    Screen().SeatCall(1, 1);
    ASSERT_EQ(Events("stretch", VoiceSlot(1)), 1);
}

TEST_F(MahjongTable, OwnCallsSpeakWithoutBubbleOrHint) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Deal();
    S().flags = kFlagLoaded;
    Screen().SeatCall(0, 43);
    Screen().NameTile(0, 5);
    rig_.Step(1);
    EXPECT_EQ(Events("stretch", VoiceSlot(0)), 2);
    EXPECT_FALSE(Screen().TalkBlock()->GetVisible());
    EXPECT_FALSE(Screen().HintPanel()->GetVisible());
    // Another seat names its discard: hint panel and its tile.
    Screen().NameTile(3, 12);
    rig_.Step(1);
    EXPECT_TRUE(Screen().HintPanel()->GetVisible());
}

TEST_F(MahjongTable, ThunderPlaysItsStretchInTheAlternativePresentation) {
    ASSERT_NO_FATAL_FAILURE(Start(0, {1, 0, 0, 1, 1}));
    ASSERT_TRUE(S().alternative);
    Screen().PlaySound(kSoundThunder);
    bool found = false;
    for (const auto& e : vantrel::SoundLog(table_.get()))
        found |=
            e.what == "stretch" && e.slot == kSoundThunder && e.value == 4156 && e.until == 10397;
    EXPECT_TRUE(found);
}

TEST_F(MahjongTable, AutoPlayedSeatIdles) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Deal();
    S().flags = kFlagLoaded;
    SeatModel& m = S().seats[3];
    m.autoIndicator = true;
    m.idleCounter = 0;
    m.idleTick = rig_.Clock().TickCount();
    std::vector<int> motions;
    std::vector<uint32_t> at;
    uint32_t lastTick = m.idleTick;
    for (int f = 0; f < 1400; ++f) {  // 70 s of 50 ms frames
        if (m.idleTick != lastTick) {
            motions.push_back(Screen().MotionOf(3));
            at.push_back(lastTick = m.idleTick);
        }
        rig_.Step(1);
    }
    EXPECT_EQ(motions, (std::vector<int>{1, 2, 1, 3}));
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], kIdleIntervalMs);
    // A seat busy with an action does not idle.
    m.busy = true;
    const uint32_t before = m.idleTick;
    rig_.Clock().Advance(20000);
    rig_.Step(2);
    EXPECT_EQ(m.idleTick, before);
}

TEST_F(MahjongTable, AlarmOncePerArrivalAtFrame8) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Deal();
    S().flags = kFlagLoaded | kFlagSettlement | kFlagBoardComplete;
    S().result.winner = 1;
    S().result.amount = {-100, 300, -100, -100};
    S().settlement.resultShown = {false, true, true, false};  // seat 2 loses: its panel alarms
    Screen().ScoreBoard(S());
    // The loser's panel loops ten frames of three surface frames: frame 8
    // comes once every 30 frames.
    rig_.Step(95);
    EXPECT_EQ(Events("play", kSoundAlarm), 3);
}

TEST_F(MahjongTable, Female02OnTheLeftMirrorsMotion8Not7) {
    // Seat 2 is female (no player: sex 0) with character 2; own seat 3 puts
    // it at position 1.
    ASSERT_NO_FATAL_FAILURE(Start(3));
    ASSERT_EQ(S().seats[2].position, 1);
    ASSERT_FALSE(S().seats[2].male);
    Screen().CharacterMotion(2, 8);
    EXPECT_TRUE(Screen().Mirrored(2));
    Screen().CharacterMotion(2, 7);
    EXPECT_FALSE(Screen().Mirrored(2));
}

}  // namespace

namespace {

TEST_F(MahjongTable, PlaceFlagsReachTheSpriteSwapped) {
    ASSERT_NO_FATAL_FAILURE(Start());
    cImage* sprite = table_->LoadFromFile("Pawn.src", false, 0xFF00FF00, 25);
    TilePlace place;
    place.frame = 7, place.x = 10, place.y = 20, place.scaleX = 0.5, place.scaleY = 0.5;
    place.drawFlag1 = true;
    ApplyPlace(sprite, &place, 5);
    // Flag 2 (the high word) takes the place's first flag.
    EXPECT_EQ(sprite->GetDrawFlag(), 0x10000u);
    EXPECT_EQ(sprite->GetIndexNo(), 7);
    EXPECT_FLOAT_EQ(sprite->GetY(), 25);
    place.drawFlag1 = false, place.drawFlag2 = true;
    ApplyPlace(sprite, &place);
    EXPECT_EQ(sprite->GetDrawFlag(), 0x1u);
}

}  // namespace

namespace {

TEST_F(MahjongTable, AServerPlayedSeatBringsTheTensionMusic) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Deal();
    S().flags = kFlagLoaded;
    Screen().Music(0);
    rig_.Step(1);
    EXPECT_EQ(Events("loop", kSoundMusic), 1);
    S().seats[2].autoIndicator = true;
    rig_.Step(3);
    EXPECT_EQ(Events("loop", kSoundTension), 1);
    EXPECT_EQ(Screen().Sounds().CurrentMusic(), kSoundTension);
    // Sound on again after the hand: the indicators choose again.
    S().seats[2].autoIndicator = false;
    Screen().Music(-1);
    EXPECT_EQ(Screen().Sounds().CurrentMusic(), kSoundMusic);
    EXPECT_EQ(Events("loop", kSoundMusic), 2);
}

}  // namespace

namespace {

TEST_F(MahjongTable, DrawnHandThenItsPicture) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Deal();
    S().flags = kFlagLoaded | kFlagSettlement;
    Screen().TablePictures(S());
    Screen().PlayAnimation(TableAnim::DrawnHand);
    rig_.Step(2);
    EXPECT_TRUE(Screen().AnimationVisible(TableAnim::DrawnHand));
    Screen().HideAnimation(TableAnim::DrawnHand);
    rig_.Step(1);
    EXPECT_GT(Green(400, 320), 90);  // the felt
    S().afterDrawPicture = true;
    rig_.Step(2);
    rig_.Snap("drawn_hand");
    // The picture's dark box over the felt.
    EXPECT_LT(Green(400, 320), 80);
}

}  // namespace
