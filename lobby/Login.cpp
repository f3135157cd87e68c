/*
 * Builds the login window, fills it from the skin files and turns its three picture buttons into
 * login, exit and join-member actions. FormCreate runs SetUp for the manual start only; SetUp lays
 * out the fields, reads the remembered account and shows the window. A press then reaches LogIn,
 * which checks the input, stores the account choice and asks Form1 to start the lobby and connect.
 * The end of the code holds the parts of TForm1 that create and close these windows.
 */
#include "Login.h"

#include "ChatView.h"
#include "FramedButton.h"
#include "Logoscreen.h"
#include "M16room.h"
#include "Main.h"
#include "Usermessage.h"

#include "fc/ImageBtn.h"
#include "fc/Imager.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "vcl/StringList.h"
#include "win/Debug.h"
#include "win/MessageBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QUrl>

#include <cstdio>

namespace fs = std::filesystem;

TForm3* Form3 = nullptr;

namespace {

constexpr char kStartCaption[] = "Error Message";

// Terminate ends the program once the box is answered. SetUp returns straight after this call,
// before its Show(), so the half-built window does not appear.
void NotExists(QWidget* owner, const fs::path& file) {
    win::MessageBox(owner, file.filename().string() + " is not exists !!", kStartCaption, win::MB_OK);
    Application->Terminate();
}

void LoginError(QWidget* owner, std::string_view utf8) {
    win::MessageBox(owner, text::B5(utf8), text::B5("錯誤訊息"), win::MB_OK);
}

}  // namespace

TForm3::TForm3(QWidget* owner) : TForm(owner) {
    Form3 = this;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    fcImageForm1 = new TfcImageForm(this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit2->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk shown for each typed character.
    Edit2->setStyleSheet("lineedit-password-character: 42;");
    CheckBox1 = new QCheckBox(this);
    // The Tag ties a button to its entry in ImageList and to its case in fcImageBtn1MouseDown, so
    // this order must match that switch.
    for (size_t i = 0; i < fcImageBtn.size(); ++i) {
        auto* b = new TfcImageBtn(this);
        b->Tag = int(i);
        b->OnMouseEnter = [this](QWidget* s) { fcImageBtn1MouseEnter(s); };
        b->OnMouseLeave = [this](QWidget* s) { fcImageBtn1MouseLeave(s); };
        b->OnMouseDown = [this](QWidget* s, TMouseButton m, TShiftState, int, int) { fcImageBtn1MouseDown(s, m); };
        fcImageBtn[i] = b;
    }
}

// Clears the global only while it names this object, so that a window made later keeps its own
// entry.
TForm3::~TForm3() {
    if (Form3 == this) Form3 = nullptr;
}

// Counts bytes, not characters: "abc" fails with 3, "abc1" passes with 4. Bytes of non-ASCII
// letters fall outside the three ranges and fail. The edit fields accept more than 20 characters,
// so overlong input does reach this test.
bool TForm3::IsValidLoginText(std::string_view text) {
    if (text.size() < 4 || text.size() > 20) return false;
    for (const char c : text) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!ok) return false;
    }
    return true;
}

// For other start modes the window exists but stays unfilled and unshown, with cfgPath_ and
// loginWeb_ empty.
void TForm3::FormCreate() {
    if (!Form1 || Start().startMode != kStartManual) return;
    // Without its pictures or the skin file the manual start has no way to
    // log in: it says so and ends instead of leaving an empty window.
    try {
        SetUp();
    } catch (const std::exception& e) {
        Application->ShowException(e);
        Application->Terminate();
    }
}

void TForm3::SetUp() {
    Edit1->setMaxLength(kAccountInputLength);
    Edit2->setMaxLength(kPasswordInputLength);
    const fs::path skin = Form1->GetSkinFolder();
    fcImageForm1->Picture().LoadFromFile(skin / "LoginBG.src");
    fcImageForm1->Picture().TransparentColor = clLime;
    fcImageForm1->Picture().Transparent = true;
    fcImageForm1->SizeToPicture();
    // The window takes the picture's size here, before width() and height() are read below as the
    // reference for the skin's positions.
    resize(fcImageForm1->Width(), fcImageForm1->Height());
    fcImageForm1->lower();

    const fs::path skinFile = Form1->ProgramFile(".dat");
    if (!fs::exists(skinFile)) return NotExists(this, skinFile);
    const TIniFile ini(skinFile);
    const int w = width(), h = height();
    // The edit fields take their size from the skin file too; the check box and the buttons are
    // only moved and keep their own size.
    const auto place = [&](QWidget* c, const char* section, bool sized) {
        const int left = ReadScreenInt(ini, section, "Left", w),
                  top = ReadScreenInt(ini, section, "Top", h);
        if (sized)
            c->setGeometry(left, top, ReadScreenInt(ini, section, "Width", 0),
                           ReadScreenInt(ini, section, "Height", 0));
        else
            c->move(left, top);
    };
    place(Edit1, "Login_Edit_ID", true);
    place(Edit2, "Login_Edit_PW", true);
    place(CheckBox1, "Login_CheckBox", false);
    loginWeb_ = ini.ReadString("Application", "LoginWeb", "");

    work_ = std::make_unique<TBitmap>();
    for (size_t i = 0; i < fcImageBtn.size(); ++i) {
        // Sections count from 1 and pictures from 0: the first button uses Login_Button_1 and
        // LoginBtn_00.src, the third Login_Button_3 and LoginBtn_02.src.
        const std::string section = "Login_Button_" + std::to_string(i + 1);
        place(fcImageBtn[i], section.c_str(), false);
        fcImageBtn[i]->Tag = int(i);
        char name[32];
        std::snprintf(name, sizeof name, "LoginBtn_%02d.src", int(i));
        LoadFramedButton(*fcImageBtn[i], ImageList[i], skin / name);
    }

    const fs::path filPath = Form1->ProgramFile(".fil");
    TStringList fil;
    if (!fil.LoadFromFile(filPath)) return NotExists(this, filPath);
    // The name is the second line; a shorter file gives an empty name, not an error.
    const std::string name = fil.Count() > 1 ? fil[1] : std::string();

    cfgPath_ = Form1->ProgramFile(".cfg");
    {
        TIniFile cfg(cfgPath_);
        if (fs::exists(cfgPath_)) {
            CheckBox1->setChecked(cfg.ReadBool("Login", "IDSave", false));
        } else {
            // The first run creates the settings with the account not remembered, so the field
            // below starts empty.
            cfg.WriteString("Main", "Name", name);
            cfg.WriteBool("Login", "IDSave", false);
            CheckBox1->setChecked(false);
        }
        Edit1->setText(CheckBox1->isChecked() ? text::ToQString(cfg.ReadString("Login", "UserID", "")) : QString());
    }
    Edit2->clear();
    ShapeWindow(this, fcImageForm1->Picture(), clLime);
    Show();
    // Keeps the application from showing its main form by itself, so the login window stands
    // alone.
    Application->ShowMainForm = false;
}

void TForm3::FormDestroy() { work_.reset(); }

// Face 1 is the hover picture and face 0, set on leaving, the normal one. A sender that is no
// TfcImageBtn gives null and is ignored.
void TForm3::fcImageBtn1MouseEnter(QWidget* sender) {
    const auto* b = qobject_cast<TfcImageBtn*>(sender);
    if (b && b->Tag >= 0 && size_t(b->Tag) < ImageList.size())
        SetButtonFace(*fcImageBtn[size_t(b->Tag)], ImageList[size_t(b->Tag)], 1);
}

void TForm3::fcImageBtn1MouseLeave(QWidget* sender) {
    const auto* b = qobject_cast<TfcImageBtn*>(sender);
    if (b && b->Tag >= 0 && size_t(b->Tag) < ImageList.size())
        SetButtonFace(*fcImageBtn[size_t(b->Tag)], ImageList[size_t(b->Tag)], 0);
}

// Any mouse button counts, as the argument is not looked at.
void TForm3::fcImageBtn1MouseDown(QWidget* sender, TMouseButton) {
    const auto* b = qobject_cast<TfcImageBtn*>(sender);
    if (!b || !Form1) return;
    switch (b->Tag) {
    case 1:
        Form1->UpdateHelperProgram();
        Form1->Close();
        return;
    case 2: {
        // Only a web address goes to the desktop's browser.
        const QUrl url(QString::fromLatin1(loginWeb_.c_str()));
        if (IsOpenableLink(url)) {
            if (const auto& open = ChatLinkOpener()) open(url);
        } else {
            win::OutputDebugString("lobby: join-member address is not a web address, not opened");
        }
        return;
    }
    case 0: return LogIn();
    default: return;
    }
}

// Input is checked in full before anything is stored, so a refused account never reaches the
// ".cfg" file. The flag test covers an attempt that outlives this call, pressing_ one still inside
// it.
void TForm3::LogIn() {
    // One attempt at a time: a press while one runs or waits does nothing.
    if (pressing_ || (Form1->records.flags & kFlagConnectArmed)) return;
    const std::string account = text::FromQString(Edit1->text());
    const std::string password = text::FromQString(Edit2->text());
    if (account.empty()) return LoginError(this, "請輸入帳號,若尚未申請,請按加入會員的按鈕");
    if (password.empty()) return LoginError(this, "請輸入密碼,若尚未申請,請按加入會員的按鈕");
    if (!IsValidLoginText(account) || !IsValidLoginText(password))
        return LoginError(this, "1.只接受數字及英文\n2.帳號密碼過長");
    {
        // The account only; the password is never written.
        TIniFile cfg(cfgPath_.empty() ? Form1->ProgramFile(".cfg") : cfgPath_);
        cfg.WriteBool("Login", "IDSave", CheckBox1->isChecked());
        // With the box unticked an earlier UserID stays in the file, but SetUp ignores it while
        // IDSave is false.
        if (CheckBox1->isChecked()) cfg.WriteString("Login", "UserID", account);
    }
    pressing_ = true;
    Form1->RunStartLobbyOnce();
    // The start routine may have ended the program; then no connection is tried.
    if (!Application->Terminated()) Form1->ConnectAndLogin(1, account, password);
    pressing_ = false;
}

// ---- Seams of the lobby window ------------------------------------------------

// The windows besides the lobby window, created at start in this order:
// splash, login, user message.
void TForm1::CreateOtherForms() {
    Application->CreateForm(Form5);
    Application->CreateForm(Form3);
    Application->CreateForm(Form13);
    dialogs().CreateLobbyDialogs();
}

void TForm1::CloseLoginWindow() {
    // Form3 is null before CreateOtherForms has run and after the window is destroyed; closing
    // does nothing then.
    if (Form3) Form3->Close();
}
