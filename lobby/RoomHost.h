// What the room view asks of the lobby window around it.
#pragma once

#include <filesystem>
#include <string>

// The hall's game buttons and title, the dialogs a panel or a game button
// opens, and the message texts of the hot buttons' hints.
class RoomHost {
public:
    virtual void ShowGameTypeButtons(bool visible) = 0;
    virtual void SetLobbyTitlePicture(const std::filesystem::path& picture) = 0;
    virtual void OpenCreateRoomDialog() = 0;
    virtual void ShowMahjongDialog(int game, int param) = 0;
    virtual void ShowPasswordDialog() = 0;  // TForm11, for a locked table
    virtual std::string GetClientMessage(int n) const = 0;

protected:
    ~RoomHost() = default;
};
