// What the lobby's dialogs share: picture buttons cut from three-frame
// strips, Big5 lines and lists, and the dialogs the lobby window makes on
// first use.
#pragma once

#include <QPointer>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fc/ImageBtn.h"
#include "vcl/Graphics.h"

class QComboBox;
class QLineEdit;
class LobbySender;
struct LobbyRecords;
class TForm1;
class TForm4;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm14;

// Frames of a dialog button picture, side by side.
enum ButtonFrame : int { kFrameNormal = 0, kFrameHover = 1, kFramePressed = 2 };

// Cuts picture into three frames of list; the button takes the size of one,
// frame 0 as its normal and frame 2 as its pressed picture.
void SetUpPictureButton(TfcImageBtn* button, TImageList& list, const TBitmap& picture);
// Puts frame of list into button's normal picture (hover and leave).
void ShowButtonFrame(TfcImageBtn* button, const TImageList& list, int frame);
// Keeps edit to at most maxBytes of Big5 text, cut on a character boundary,
// so that what is typed always fits the fixed field it goes into.
void LimitBig5Bytes(QLineEdit* edit, size_t maxBytes);
// Runs load; a picture that is missing or no picture leaves a debug line and
// the dialog its designed look (false), not a box at every start.
bool TryLoadPictures(std::string_view dialog, const std::function<void()>& load);
// Text of edit as Big5.
std::string EditText(const QLineEdit* edit);

// Entries of a list as Big5 texts.
std::vector<std::string> ComboEntries(const QComboBox* box);
// Replaces the entries of box with the Big5 texts and selects entry selected
// (none when there is no such entry).
void FillCombo(QComboBox* box, const std::vector<std::string>& entries, int selected = 0);

// A dialog of the lobby window: made on first use as a child of the window
// (freed with it); global names the last one made.
template <class T>
class LobbyDialogSlot {
public:
    T& Get(TForm1& lobby, T*& global) {
        if (!dialog_) {
            dialog_ = new T(&lobby, &lobby);
            dialog_->InitForm();
        }
        global = dialog_;
        return *dialog_;
    }

private:
    QPointer<T> dialog_;
};

// The lobby window's dialogs, each made on first use; every opener is
// defined in its dialog's file.
class LobbyDialogs {
public:
    LobbyDialogs(TForm1& lobby, LobbyRecords& records, LobbySender& sender)
        : lobby_(lobby), records_(records), sender_(sender) {}
    LobbyDialogs(const LobbyDialogs&) = delete;
    LobbyDialogs& operator=(const LobbyDialogs&) = delete;

    TForm4& MoneyDialog();  // the exchange
    // 15013 carrying value (1 open, 0 close).
    void SendMoneyExchange(int32_t value);
    // Closes the exchange on the server when it is open.
    void EndMoneyExchange();
    TForm10& FindPlayerDialog();
    TForm11& PasswordDialog();
    TForm9& RoomDialog9();  // open a table
    TForm8& RoomDialog8();  // open a table with a banker
    TForm12& MahjongDialog12();
    TForm14& MahjongDialog14();
    // Sets up and shows the dialog of game: TForm14 for the thirteen-tile
    // game, TForm12 for the sixteen-tile one.
    void ShowMahjongDialog(int game, int param);
    // Makes the exchange, find-player, password and mahjong dialogs, which
    // the commands and the room view open later.
    void CreateLobbyDialogs();

private:
    TForm1& lobby_;
    LobbyRecords& records_;
    LobbySender& sender_;
    LobbyDialogSlot<TForm4> exchange_;
    LobbyDialogSlot<TForm8> bankerTable_;
    LobbyDialogSlot<TForm9> table_;
    LobbyDialogSlot<TForm10> findPlayer_;
    LobbyDialogSlot<TForm11> password_;
    LobbyDialogSlot<TForm12> mahjong_;
    LobbyDialogSlot<TForm14> mahjongSkinned_;
};
