// The halls screen's share of the login reply: the chat panel, the account
// type mark, the head picture, and the web halls' addresses with the account.
#include <filesystem>

#include "Chat.h"
#include "Commands.h"
#include "Halls.h"
#include "Main.h"
#include "Skin.h"
#include "fc/Imager.h"

namespace {

const char* HeadFile(const sUserRecord& user) {
    if (user.loginType == 0) return "Head00.src";
    return user.sex != 0 ? "Head01.src" : "Head02.src";
}

}  // namespace

void TForm1::SetUpHallsScreen() {
    chat_->ShowPublicTalkPanel();

    if (TfcImager* mark = halls_->TypeMark) {
        mark->move(713, 45);
        mark->SetVisible(records.user.loginType == 0);
        mark->raise();
    }

    const std::filesystem::path head = GetSkinFolder() / HeadFile(records.user);
    if (std::filesystem::exists(head)) {
        TfcImager*& image = halls_->HeadImage;
        if (!image) {
            image = new TfcImager(this);
            image->setObjectName("HeadImage");
        }
        if (skin_->LoadSkinPicture(image, HeadFile(records.user))) {
            image->SizeToPicture();
            image->move(647, 5);
            image->SetVisible(true);
            image->raise();
        }
    }
}

void TForm1::AppendHallLinks(const std::string& linkText) {
    for (Hall& hall : navigation().halls)
        if (hall.games == 0 && !hall.link.empty()) hall.link += linkText;
}
