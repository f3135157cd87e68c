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

struct HeadPicture : FormPart {
    TfcImager* HeadImage = nullptr;
};

const char* HeadFile(const sUserRecord& user) {
    if (user.loginType == 0) return "Head00.src";
    return user.sex != 0 ? "Head01.src" : "Head02.src";
}

}  // namespace

void TForm1::SetUpHallsScreen() {
    ShowPublicTalkPanel(*this);

    if (TfcImager* mark = Part<HallsState>().TypeMark) {
        mark->move(713, 45);
        mark->SetVisible(records.user.loginType == 0);
        mark->raise();
    }

    const std::filesystem::path head = GetSkinFolder() / HeadFile(records.user);
    if (std::filesystem::exists(head)) {
        auto& part = Part<HeadPicture>();
        if (!part.HeadImage) {
            part.HeadImage = new TfcImager(this);
            part.HeadImage->setObjectName("HeadImage");
        }
        if (Part<Skin>().LoadSkinPicture(part.HeadImage, HeadFile(records.user))) {
            part.HeadImage->SizeToPicture();
            part.HeadImage->move(647, 5);
            part.HeadImage->SetVisible(true);
            part.HeadImage->raise();
        }
    }
}

void TForm1::AppendHallLinks(const std::string& linkText) {
    for (Hall& hall : Part<LobbyNavigation>().halls)
        if (hall.games == 0 && !hall.link.empty()) hall.link += linkText;
}
