/*
 * Builds a small dialog with one text line and two picture buttons, and the player search on top
 * of it. The constructor first gives every widget a plain look, then LoadLayout replaces it when
 * the skin file has the dialog's section. Mouse events reach the button's Tag, which selects both
 * its image list and, through ButtonReleased, the action of the derived dialog.
 */
#include "Findplayer.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <cstdio>

#include "wire/Messages.h"
#include "Room.h"
#include "Skin.h"
#include "vcl/IniFile.h"

TForm10* Form10 = nullptr;

namespace fs = std::filesystem;

TSkinEditDialog::TSkinEditDialog(TForm1* lobby, const SkinEditLayout& layout, QWidget* owner)
    : TForm(owner), lobby_(lobby), layout_(layout) {
    setWindowFlag(Qt::Dialog);
    SetBorderless(true);
    SetStayOnTop(true);
    resize(240, 120);
    fcImageForm1 = new TfcImageForm(this);
    fcImageForm1->setGeometry(0, 0, 240, 120);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(20, 30, 200, 22);
    // Two limits apply because a Big5 character can take two bytes: 16 characters may need 32
    // bytes, so the character limit alone would not keep the text within its field.
    Edit1->setMaxLength(layout.maxChars);
    LimitBig5Bytes(Edit1, layout.maxBytes);
    // Tags 0 and 1 put the buttons at x 40 and 136.
    int tag = 0;
    for (TfcImageBtn** b : {&fcImageBtn1, &fcImageBtn2}) {
        *b = new TfcImageBtn(this);
        (*b)->Tag = tag;
        // The designed look: a plain face until the skin gives one.
        (*b)->NormalPicture() = TBitmap(64, 24);
        (*b)->NormalPicture().Fill(RGB(0xC0, 0xC0, 0xC0));
        (*b)->SetBounds(40 + 96 * tag, 76, 64, 24);
        (*b)->OnMouseEnter = [this](QWidget* s) { fcImageBtnMouseEnter(s); };
        (*b)->OnMouseLeave = [this](QWidget* s) { fcImageBtnMouseLeave(s); };
        (*b)->OnMouseUp = [this](QWidget* s, TMouseButton m, TShiftState sh, int x, int y) {
            fcImageBtnMouseUp(s, m, sh, x, y);
        };
        ++tag;
    }
    // This runs after the widgets exist, since it moves and resizes them, and before the centring
    // below, which needs the final size.
    if (lobby_) LoadLayout(lobby_->ProgramFile(".dat"), lobby_->GetSkinFolder());
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));
}

// Without the file or its section the dialog keeps the look set by the constructor.
void TSkinEditDialog::LoadLayout(const fs::path& skinFile, const fs::path& skinFolder) {
    std::error_code ec;
    if (!fs::exists(skinFile, ec)) return;
    TIniFile ini(skinFile);
    const std::string section = layout_.section;
    if (!ini.SectionExists(section)) return;
    skinned_ = true;
    setAttribute(Qt::WA_InputMethodEnabled, false);
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    TryLoadPictures(layout_.section, [&] {
        TBitmap& bg = fcImageForm1->Picture();
        // The background is loaded first, so if that throws, no size or position has changed yet.
        bg.LoadFromFile(skinFolder / layout_.background);
        fcImageForm1->setGeometry(0, 0, bg.Width(), bg.Height());
        resize(bg.Width(), bg.Height());
        Edit1->setGeometry(ReadScreenInt(ini, section, "EditLeft", 0),
                           ReadScreenInt(ini, section, "EditTop", 0),
                           ReadScreenInt(ini, section, "EditWidth", 0),
                           ReadScreenInt(ini, section, "EditHeight", 0));
        const std::string folder = skinFolder.string() + "/";
        for (int i = 0; i < 2; ++i) {
            char name[512];
            // Picture files count from 0 but the keys from 1: i = 1 loads the file ending in
            // 01.src and reads Btn_2_Left and Btn_2_Top. The folder needs its trailing slash
            // because the format adds none.
            std::snprintf(name, sizeof name, layout_.buttonFormat, folder.c_str(), i);
            TBitmap picture;
            picture.LoadFromFile(name);
            TfcImageBtn* button = i == 0 ? fcImageBtn1 : fcImageBtn2;
            const std::string key = "Btn_" + std::to_string(i + 1);
            button->move(ReadScreenInt(ini, section, key + "_Left", 0),
                         ReadScreenInt(ini, section, key + "_Top", 0));
            button->Tag = i;
            SetUpPictureButton(button, ListOf(i), picture);
        }
        // The transparent colour has to be set before ShapeWindow is given the picture.
        bg.Transparent = true;
        bg.TransparentColor = clLime;
        ShapeWindow(this, bg);
    });
}

void TSkinEditDialog::fcImageBtnMouseEnter(QWidget* sender) {
    if (auto* b = qobject_cast<TfcImageBtn*>(sender)) ShowButtonFrame(b, ListOf(b->Tag), kFrameHover);
}

void TSkinEditDialog::fcImageBtnMouseLeave(QWidget* sender) {
    if (auto* b = qobject_cast<TfcImageBtn*>(sender)) ShowButtonFrame(b, ListOf(b->Tag), kFrameNormal);
}

void TSkinEditDialog::fcImageBtnMouseUp(QWidget* sender, TMouseButton, TShiftState, int, int) {
    if (auto* b = qobject_cast<TfcImageBtn*>(sender)) ButtonReleased(b->Tag);
}

std::string SearchName(std::string_view typed) {
    // The cast matters: Big5 lead bytes are above 0x7F, and as a signed char they would be
    // negative and be trimmed as blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!typed.empty() && blank(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && blank(typed.back())) typed.remove_suffix(1);
    // The test comes after trimming, so " 0 " also gives an empty name.
    if (typed == "0") return {};
    return std::string(typed);
}

TForm10::TForm10(TForm1* lobby, QWidget* owner)
    : TSkinEditDialog(lobby,
                      {"SearchPlayer", "SearchUserBG.src", "%sSearchUserBtn%02d.src", 16, kNameWidth - 1},
                      owner) {}

// Tag 0 sends the search and closes, tag 1 only closes, and other tags do nothing. With an empty
// name tag 0 returns early, so the dialog stays open for another try.
void TForm10::ButtonReleased(int tag) {
    if (tag == 0) {
        const std::string name = SearchName(EditText(Edit1));
        if (name.empty()) return;
        if (lobby_) {
            const auto m = BuildFindPlayer(name);
            lobby_->SendPacket(m.data(), int(m.size()));
        }
    } else if (tag != 1) {
        return;
    }
    Close();
    if (!lobby_) return;
    // Back on the halls page the hover map works again; a hall keeps it off.
    if (!lobby_->room().GameTypeImage()->Visible() && lobby_->skin().HoverMap)
        lobby_->records.flags &= ~kFlagHoverOff;
}

TForm10& LobbyDialogs::FindPlayerDialog() {
    return findPlayer_.Get(lobby_, Form10);
}
