// Public chat, private talk and the server's texts on the lobby window's
// side: the chat panel, the flood guard shared by public and private lines,
// the mute, and the list of open talk windows.
#pragma once

#include "Main.h"

#include <QPointer>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ChatView;
class QLineEdit;
class TfcPanel;
class TForm6;

inline constexpr int kFloodDelay = 2;         // one-second ticks before the next line
inline constexpr int kMaxTalkWindows = 16;    // talk windows open at once, service ones included
inline constexpr int kChatPanelLeft = 447;
inline constexpr int kChatPanelTop = 481;

// Blanks (space, tab) off both ends.
std::string TrimBlanks(std::string_view s);
// The public line "nickname:text" of a typed text, cut on a Big5 character
// boundary to fit the zero-ended text field; nullopt for a blank text.
std::optional<std::string> PublicChatLine(std::string_view nickname, std::string_view typed);

struct ChatState : FormPart {
    int floodCounter = 0;
    TfcPanel* PublicTalkPanel = nullptr;
    ChatView* RichEdit1 = nullptr;  // the chat view
    QLineEdit* Edit1 = nullptr;     // the input line
    std::vector<QPointer<TForm6>> talkWindows;  // player talk, creation order
    QPointer<TForm6> serviceTalk;
};

// Operations of the lobby window, over its Part<ChatState>().
void Edit1KeyDown(TForm1& form, uint16_t key);
void SendPublicChat(TForm1& form, const std::string& text);
bool CanChat(TForm1& form);
void AppendChatLine(TForm1& form, std::string_view line);
// The talk window of the peer, created when there is none; null when the
// name belongs to another window or too many talk windows are open.
TForm6* OpenTalkWindow(TForm1& form, const std::string& peer);
void RemoveTalkWindow(TForm1& form, std::string_view peer);
void SendPrivateTalk(TForm1& form, int kind, const std::string& peer, const std::string& text);
void AppendTalkLine(ChatView* view, std::string_view text);
void ShowServiceTalk(TForm1& form, const std::string& name);
// A closing service talk window; the lobby forgets it when it is its own.
void ForgetServiceTalk(TForm1& form, TForm6* window);
// The halls screen's chat panel at its place, shown.
void ShowPublicTalkPanel(TForm1& form);
