#include "TestGame.h"

#include <cstring>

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

TForm1::TForm1(QWidget* owner) : cShellForm(TestGameVariant(), owner) {
    Form1 = this;
}

void TForm1::LoadTable() {
    Picture = Bridge->LoadFromFile("Picture.bmp", false, 0xFF00FF00, 25);
    if (Picture) Picture->SetPosition(kPictureX, kPictureY);
    Button = Bridge->LoadButton("Button.bmp", kButtonW, kButtonH, kButtonX, kButtonY, kButtonId);
    Digits = Bridge->LoadNumber("Digits.bmp", 6, 0, 0, 0, false, 0xFF00FF00, 25);
    if (Digits) Digits->SetAppear(kDigitsX, kDigitsY);
    Animation = Bridge->LoadQuorveAnimate("Blink.ani", kAnimX, kAnimY);
    if (Animation) {
        Animation->SetMotionNo(0);
        Animation->Play();
    }
    Money = Bridge->GetPlayerMoney(-1);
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
    if (Picture) Picture->Render();
    if (Button) Button->Render();
    if (Digits) Digits->Render();
    if (Animation) Animation->Render();
}

namespace {
int32_t Word(const char* p) {
    const auto* u = reinterpret_cast<const uint8_t*>(p);
    return int32_t(uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 |
                   uint32_t(u[3]) << 24);
}
void PutWord(char* p, int32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char(uint32_t(v) >> (8 * i));
}
}  // namespace

void TForm1::ReceivePacket(char* buffer) {
    Received r{};
    for (int i = 0; i < 3; ++i) r.prefix[i] = Word(buffer + 4 * i);
    const char* msg = buffer + 12;
    const int32_t length = r.prefix[2];
    r.message.assign(msg, msg + length);
    ReceivedMessages.push_back(r);
    if (Word(msg) != kMsgValue || length < 20) return;
    const int32_t value = Word(msg + 16);
    if (Digits) Digits->SetNumber(value);
    char out[kAnswerSize];
    Bridge->InitialPacket(out, kAnswerSize);
    PutWord(out, kMsgAnswer);
    PutWord(out + 16, value + 1);
    Bridge->Send(out, Word(out + 4));
}
