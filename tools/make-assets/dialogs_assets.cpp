// Sample pictures and skin keys of the lobby's dialogs: login, talk, server
// message, money exchange, find player, table password, the thirteen-tile
// mahjong table, and the head pictures of halls mode.
#include <QPainter>
#include <cstdio>

#include "LobbySkins.h"
#include "assets/Writer.h"

namespace {

using assets::fs::path;

// Paints a top-to-bottom gradient, a gold frame and an optional title centred in a band 40 high
// that starts at titleY.
QImage Background(int w, int h, QColor top, QColor bottom, const QString& title, int titleY) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(230, 190, 90), 3));
    // The pen is three pixels wide and centred on the line, so the frame covers 1-3 on the left
    // and w-4 to w-2 on the right, leaving one pixel of gradient outside it all round.
    p.drawRect(QRect(2, 2, w - 5, h - 5));
    if (!title.isEmpty()) {
        p.setPen(QColor(255, 225, 120));
        p.setFont(assets::ChineseFont(26, true));
        p.drawText(QRect(0, titleY, w, 40), Qt::AlignHCenter | Qt::AlignVCenter, title);
    }
    return img;
}

// Draws into the given image, so it has to be called before that image is written. The point is
// the text's baseline, not its top: y = 105 sets the letters beside an edit box that spans 88 to
// 112.
void Label(QImage& img, int x, int y, const QString& text, int px = 16) {
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(Qt::white);
    p.setFont(assets::ChineseFont(px, true));
    p.drawText(QPoint(x, y), text);
}

char Name[64];
// The result points into the shared buffer and lasts until the next call; the pattern must take
// exactly one int.
const char* Fmt(const char* fmt, int a) {
    std::snprintf(Name, sizeof Name, fmt, a);
    return Name;
}

// An edit dialog read from its section: background, edit box, two buttons
// named by pattern ("SearchUserBtn%02d.src").
bool WriteEditDialog(const path& src, assets::IniFile& dat, const char* section,
                     const char* background, const char* pattern, const QString& title,
                     const QString& caption, const char* ok, const char* cancel) {
    QImage bg = Background(300, 160, QColor(30, 60, 110), QColor(10, 20, 45), title, 6);
    Label(bg, 20, 72, caption);
    bool done = assets::WriteBmp(src / background, bg);
    const char* labels[] = {ok, cancel};
    // Files count from 0 and keys from 1: the picture numbered 00 carries the ok label and belongs
    // to Btn_1, 01 the cancel label and Btn_2.
    for (int i = 0; i < 2; ++i)
        done &= assets::WriteBmp(
            src / Fmt(pattern, i),
            assets::ButtonStrip(80, 30, QString::fromUtf8(labels[i]), QColor(170, 120, 20)));
    // These places fit the 300 x 160 background above: the box ends at 280, to the right of the
    // caption, and the two 80-wide buttons stand 50 from either side. A change of size on one side
    // needs the other adjusted.
    dat.Set(section, "EditLeft", 110);
    dat.Set(section, "EditTop", 56);
    dat.Set(section, "EditWidth", 170);
    dat.Set(section, "EditHeight", 24);
    dat.Set(section, "Btn_1_Left", 50);
    dat.Set(section, "Btn_1_Top", 110);
    dat.Set(section, "Btn_2_Left", 170);
    dat.Set(section, "Btn_2_Top", 110);
    return done;
}

// Produces pictures only and sets no keys, so the captions have to match places that are fixed
// outside the skin.
bool WriteMoneyDialog(const path& src) {
    // 200 x 167: the three amounts at 52, 84 and 114 from 72; the button at 132.
    QImage bg =
        Background(200, 167, QColor(90, 60, 10), QColor(35, 20, 0), QStringLiteral("兌換點數"), 6);
    // Each baseline is 14 below the top of its amount: 66, 98 and 128 for 52, 84 and 114.
    Label(bg, 10, 66, QStringLiteral("目前"), 14);
    Label(bg, 10, 98, QStringLiteral("兌換"), 14);
    Label(bg, 10, 128, QStringLiteral("之後"), 14);
    bool ok = assets::WriteBmp(src / "MoneyBG.src", bg);
    ok &= assets::WriteBmp(src / "MoneyBtn.src", assets::ButtonStrip(64, 24, QStringLiteral("確定"),
                                                                     QColor(40, 130, 60)));
    return ok;
}

}  // namespace

namespace lobbyskin {

// Because it empties the skin first, it must run before any other writer of the same root; run
// later, it would delete their pictures and keys.
bool WriteDialogSkin(const path& root) {
    const path src = root / "Source";
    // The first writer of a skin: nothing of an earlier run stays behind.
    std::error_code ec;
    // The overloads with an error code do not throw, and ec is not read, so a first run with
    // nothing to delete carries on.
    assets::fs::remove(root / "Client.dat", ec);
    assets::fs::remove_all(src, ec);
    bool ok = true;

    // Login window, 400 x 300: account, password, remember box, three buttons.
    QImage login =
        Background(400, 300, QColor(120, 20, 20), QColor(40, 0, 0), QStringLiteral("會員登入"), 20);
    Label(login, 60, 105, QStringLiteral("帳號"));
    Label(login, 60, 145, QStringLiteral("密碼"));
    Label(login, 170, 183, QStringLiteral("記住帳號"), 14);
    ok &= assets::WriteBmp(src / "LoginBG.src", login);
    const char* labels[] = {"登入", "離開", "加入會員"};
    for (int i = 0; i < 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "LoginBtn_%02d.src", i);
        ok &= assets::WriteBmp(src / name, assets::ButtonStrip(96, 36, QString::fromUtf8(labels[i]),
                                                               QColor(170, 120, 20)));
    }

    // Private talk window and server message window.
    ok &= assets::WriteBmp(
        src / "TalkBG.src",
        Background(360, 280, QColor(20, 70, 90), QColor(5, 25, 35), QStringLiteral("私人對話"), 6));
    ok &= assets::WriteBmp(
        src / "GMMessage.src",
        Background(420, 300, QColor(90, 60, 10), QColor(35, 20, 0), QStringLiteral("系統公告"), 6));
    ok &=
        assets::WriteBmp(src / "GMMessageClose.src",
                         assets::ButtonStrip(80, 30, QStringLiteral("關閉"), QColor(150, 30, 30)));

    // Opened only after the removal above, so it does not start from the keys of an earlier run.
    auto dat = assets::IniFile::Open(root / "Client.dat");
    // A width of 0 leaves out both size keys, as for the check box and the login buttons, which
    // are given only a position.
    const auto place = [&](const char* section, int l, int t, int w, int h) {
        dat.Set(section, "Left", l);
        dat.Set(section, "Top", t);
        if (w > 0) {
            dat.Set(section, "Width", w);
            dat.Set(section, "Height", h);
        }
    };
    place("Login_Edit_ID", 120, 88, 200, 24);
    place("Login_Edit_PW", 120, 128, 200, 24);
    place("Login_CheckBox", 148, 170, 0, 0);
    // The buttons are 96 wide and 112 apart, which leaves gaps of 16 and margins of 40 in the
    // 400-wide window.
    place("Login_Button_1", 40, 230, 0, 0);
    place("Login_Button_2", 152, 230, 0, 0);
    place("Login_Button_3", 264, 230, 0, 0);
    dat.Set("Application", "LoginWeb", "");
    // Memo and edit line leave 12 on either side of the 360-wide window; the memo ends at 228,
    // above the edit line at 240.
    dat.Set("TalkForm", "MemoLeft", 12);
    dat.Set("TalkForm", "MemoTop", 48);
    dat.Set("TalkForm", "MemoWidth", 336);
    dat.Set("TalkForm", "MemoHeight", 180);
    dat.Set("TalkForm", "EditLeft", 12);
    dat.Set("TalkForm", "EditTop", 240);
    dat.Set("TalkForm", "EditWidth", 336);
    dat.Set("TalkForm", "EditHeight", 24);
    dat.Set("UserMessage", "RichEdit_Left", 16);
    dat.Set("UserMessage", "RichEdit_Top", 50);
    dat.Set("UserMessage", "RichEdit_Width", 388);
    dat.Set("UserMessage", "RichEdit_Height", 190);
    // An 80-wide button at 170 is centred in 420, below the text area that ends at 240.
    dat.Set("UserMessage", "Btn_1_Left", 170);
    dat.Set("UserMessage", "Btn_1_Top", 255);

    ok &= WriteMoneyDialog(src);
    ok &= WriteEditDialog(src, dat, "SearchPlayer", "SearchUserBG.src", "SearchUserBtn%02d.src",
                          QStringLiteral("尋找玩家"), QStringLiteral("暱稱"), "尋找", "取消");
    ok &= WriteEditDialog(src, dat, "Pass", "PassBG.src", "PassBtn%02d.src",
                          QStringLiteral("輸入密碼"), QStringLiteral("密碼"), "確定", "取消");
    // The thirteen-tile table dialog, 320 x 330 (its controls keep their places).
    dat.AddSection("M13Match");
    ok &= assets::WriteBmp(src / "M13BG.src", Background(320, 330, QColor(20, 80, 50),
                                                         QColor(5, 30, 20), QString(), 0));
    // Halls mode: the player's head picture (no account, male, female).
    const QColor heads[] = {QColor(120, 120, 120), QColor(40, 80, 170), QColor(190, 60, 110)};
    const char* marks[] = {"訪客", "男", "女"};
    for (int i = 0; i < 3; ++i)
        ok &= assets::WriteBmp(src / Fmt("Head%02d.src", i),
                               assets::LabelledBox(56, 50, heads[i], QString::fromUtf8(marks[i])));
    // Saved after the last key is set; a key set below this line would not be part of what is
    // saved.
    ok &= dat.Save();
    return ok;
}

}  // namespace lobbyskin

namespace {
// Constructed during start-up. C++ does not fix the order of such objects between source files, so
// the order of registration must not be relied on to make this writer run first.
const assets::Registration reg("dialogs", lobbyskin::WriteDialogSkin);
}  // namespace
