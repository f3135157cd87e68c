// A small game on the kit: a picture, a button, digits and an animation
// read from its media settings, a login, one message in and one out. The
// frame tests drive it.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/GameForm.h"

inline constexpr int kTestGame = 99;
inline constexpr int kMsgJoin = 35000;    // to the server, by LoginToServer
inline constexpr int kMsgValue = 35001;   // from the server: +16 value shown in the digits
inline constexpr int kMsgAnswer = 35002;  // to the server: +16 value + 1
inline constexpr int kAnswerSize = 24;
inline constexpr int kJoinStamp = 20090203;
inline constexpr char kMediaFile[] = "Media";  // the media settings in GetSourcePath()

// Places of the media.
inline constexpr int kPictureX = 100, kPictureY = 100;
inline constexpr int kButtonX = 300, kButtonY = 100, kButtonW = 30, kButtonH = 20, kButtonId = 5;
inline constexpr int kDigitsX = 500, kDigitsY = 100, kDigitW = 8, kDigitH = 12;
inline constexpr int kAnimX = 100, kAnimY = 300, kAnimCell = 16;

const GameVariant& TestGameVariant();

class TForm1 : public cGameForm {
public:
    explicit TForm1(QWidget* owner = nullptr);

    void LogicFrame() override;
    void RenderFrame() override;
    void GameMessage(std::span<const uint8_t> msg) override;
    void MoneyDelta(int amount) override { Money += amount; }

    // The messages the game saw, for the tests.
    std::vector<std::vector<uint8_t>> ReceivedMessages;
    int Money = 0;
    int Frames = 0;

    cImage* Picture = nullptr;
    cButton* Button = nullptr;
    cNumberImage* Digits = nullptr;
    cAnimate* Animation = nullptr;

private:
    void LoadTable();
};

extern TForm1* Form1;
