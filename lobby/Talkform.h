// The talk window TForm6 (unit Talkform): one per peer for player talk
// (kind 0), and the service talk window (kind 1).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "vcl/Forms.h"

class ChatView;
class LobbyChat;
class QLineEdit;
class TfcImager;

inline constexpr int kTalkInputLength = 50;
inline constexpr int kTalkKindPlayer = 0;
inline constexpr int kTalkKindService = 1;

// The lobby's skin as a talk window draws it.
struct TalkSkin {
    std::filesystem::path folder;  // "TalkBG.src"
    std::filesystem::path file;    // the skin file: [TalkForm] places
};

class TForm6 : public TForm {
public:
    // Without a skin the window keeps its plain layout.
    explicit TForm6(QWidget* owner = nullptr, const std::optional<TalkSkin>& skin = std::nullopt);
    ~TForm6() override;

    void OpenTalk(const std::string& peer, int kind);
    void Edit1KeyDown(uint16_t key);
    // The chat area that sends the typed lines and keeps the window's list.
    void SetChat(LobbyChat* chat) { chat_ = chat; }

    TfcImager* Image1 = nullptr;
    ChatView* RichEdit1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    bool resizeLock = false;
    int talkKind = kTalkKindPlayer;
    std::string peerName;  // at most the 24 bytes of the name fields

    // Talk windows alive in this program.
    static int LiveCount();

protected:
    void FormCreate() override;
    void FormActivate() override;
    void FormCanResize(int& newWidth, int& newHeight, bool& resize) override;
    void FormClose(TCloseAction& action) override;

private:
    LobbyChat* chat_ = nullptr;
};
