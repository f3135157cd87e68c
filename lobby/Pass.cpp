#include "Pass.h"

#include <QLineEdit>

#include "LaunchForm.h"
#include "wire/Messages.h"

TForm11* Form11 = nullptr;

namespace {
// Ten characters that also fit the 12-byte field with its zero.
constexpr int kPasswordChars = 10;
constexpr size_t kPasswordBytes = 11;
}  // namespace

TForm11::TForm11(TForm1* lobby, QWidget* owner)
    : TSkinEditDialog(lobby, {"Pass", "PassBG.src", "%sPassBtn%02d.src", kPasswordChars, kPasswordBytes}, owner) {
    Edit1->setEchoMode(QLineEdit::Password);
}

void TForm11::ButtonReleased(int tag) {
    if (tag == 0) {
        const std::string password = EditText(Edit1);
        if (password.empty()) return;
        if (lobby_) {
            lobby_->records.request.password = password;
            lobby_->launcher().JoinGame();
        }
    } else if (tag != 1) {
        return;
    }
    Close();
}

void TForm11::FormClose(TCloseAction&) {
    Edit1->clear();
    // The join request has gone out with it; the request keeps none.
    if (lobby_) lobby_->records.request.password.clear();
}

TForm11& LobbyDialogs::PasswordDialog() {
    return password_.Get(lobby_, Form11);
}
