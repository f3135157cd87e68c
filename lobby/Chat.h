// Public chat, private talk and the server's texts on the lobby window's
// side: the chat panel, the flood guard shared by public and private lines,
// the mute, and the list of open talk windows.
#pragma once

#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Talkform.h"

class ChatView;
class QLineEdit;
class TfcPanel;
class QWidget;

inline constexpr int kFloodDelay = 2;       // one-second ticks before the next line
inline constexpr int kMaxTalkWindows = 16;  // talk windows open at once, service ones included
inline constexpr int kChatPanelLeft = 447;
inline constexpr int kChatPanelTop = 481;

// Blanks (space, tab) off both ends.
std::string TrimBlanks(std::string_view s);
// The public line "nickname:text" of a typed text, cut on a Big5 character
// boundary to fit the zero-ended text field; nullopt for a blank text.
std::optional<std::string> PublicChatLine(std::string_view nickname, std::string_view typed);

struct LobbyRecords;
struct PrivateTalk;
class LobbySender;
struct StartupState;

// The chat area of the lobby window: made with the window, its panel is made
// by CreateTalkList; talk windows are top-level windows of their own.
class LobbyChat {
public:
    // startup: where talk windows find the skin.
    LobbyChat(QWidget& window, const LobbyRecords& records, LobbySender& sender,
              const StartupState& startup);
    ~LobbyChat();
    LobbyChat(const LobbyChat&) = delete;
    LobbyChat& operator=(const LobbyChat&) = delete;

    // The chat panel (once) and an empty talk list.
    void CreateTalkList();
    // The one-second tick of the flood guard.
    void FloodTick();
    void Edit1KeyDown(uint16_t key);
    void SendPublicChat(const std::string& text);
    bool CanChat() const { return floodCounter_ == 0; }
    void AppendChatLine(std::string_view line);
    // The talk window of the peer, created when there is none; null when the
    // name belongs to another window or too many talk windows are open.
    TForm6* OpenTalkWindow(const std::string& peer);
    void RemoveTalkWindow(std::string_view peer);
    void SendPrivateTalk(int kind, const std::string& peer, const std::string& text);
    // 15009: a line of a player (not while a game runs) or of the service.
    void OnPrivateTalk(const PrivateTalk& talk);
    void ShowServiceTalk(const std::string& name);
    // A closing service talk window; the lobby forgets it when it is its own.
    void ForgetServiceTalk(TForm6* window);
    // The service talk window to the front, or the request for one.
    void OpenServiceWindow();
    // The halls screen's chat panel at its place, shown.
    void ShowPublicTalkPanel();

    const std::vector<QPointer<TForm6>>& TalkWindows() const { return talkWindows_; }
    TForm6* ServiceTalk() const { return serviceTalk_; }

    TfcPanel* PublicTalkPanel = nullptr;
    ChatView* RichEdit1 = nullptr;  // the chat view
    QLineEdit* Edit1 = nullptr;     // the input line

private:
    TForm6* NewTalkWindow();
    void Prune();

    QWidget& window_;
    const LobbyRecords& records_;
    LobbySender& sender_;
    const StartupState& startup_;
    int floodCounter_ = 0;
    std::vector<QPointer<TForm6>> talkWindows_;  // player talk, creation order
    QPointer<TForm6> serviceTalk_;
};

void AppendTalkLine(ChatView* view, std::string_view text);
