/*
 * Loads its sprites and logs in on the first logic frame, then shows each value the server sends
 * and answers it with that value plus one. LogicFrame calls LoadTable while GameState is 0 and
 * then sets it to 1, so this happens once. RenderFrame and GameMessage use the sprite pointers
 * that LoadTable fills, so neither may run before that first frame.
 */
#include "TestGame.h"

#include <filesystem>

#include "shell/MediaLoader.h"
#include "shell/Sprites.h"

TForm1* Form1 = nullptr;

const GameVariant& TestGameVariant() {
    static const GameVariant v{.game = kTestGame,
                               .program = "GameFrameTest",
                               .title = true,
                               .debugModeMarker = true,
                               .rule = RunModeRule::Seat,
                               .storesRunMode = true,
                               .cursorOffScreen = true,
                               .refusesResize = true,
                               .snapOnF1 = true,
                               .moneySlot = MoneySlot::Forward,
                               .designCaption = "Frame test"};
    return v;
}

TForm1::TForm1(QWidget* owner) : cGameForm(TestGameVariant(), owner) {
    Form1 = this;
}

void TForm1::LoadTable() {
    const std::filesystem::path folder = Bridge->GetSourcePath();
    const TIniFile ini(folder / kMediaFile);
    const kit::MediaReader reader(Lib(), ini, folder);
    using K = kit::MediaKind;
    const kit::MediaRow rows[] = {
        {.kind = K::Picture, .section = "Picture", .target = &Picture},
        {.kind = K::Button, .section = "Button", .target = &Button},
        {.kind = K::Digits, .section = "Digits", .target = &Digits},
        {.kind = K::Animation, .section = "Animation", .target = &Animation},
    };
    kit::LoadRows(reader, rows);
    Money = Bridge->GetPlayerMoney(-1);
    // Comes last because the answer to the login is written into Digits, which must be loaded by
    // then.
    Bridge->LoginToServer(kMsgJoin, kJoinStamp);
}

void TForm1::LogicFrame() {
    ++Frames;
    if (GameState == 0) {
        LoadTable();
        GameState = 1;
    }
}

void TForm1::RenderFrame() {
    kit::SpriteGroup{Picture, Button, Digits, Animation}.Draw();
}

void TForm1::GameMessage(std::span<const uint8_t> msg) {
    ReceivedMessages.emplace_back(msg.begin(), msg.end());
    const bytes::Reader in(msg);
    const int32_t value = in.I32(16);
    // A message too short for the word at +16 makes ok() false and is dropped here, but it is
    // already recorded in ReceivedMessages.
    if (kit::MessageId(msg) != kMsgValue || !in.ok()) return;
    kit::Number(Digits, value);
    auto out = NewMessage(kMsgAnswer, kAnswerSize);
    out.Write().I32(16, value + 1);
    SendMessage(out);
}
