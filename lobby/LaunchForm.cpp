/*
 * Connects the launcher to the real lobby. FormLaunchHost answers its questions from the window's
 * records, startup settings and skin, and carries out its effects through the window, the dialogs,
 * the application and the system. Records go out by reference, so the launcher changes the
 * window's own data. The window's methods here pass game starts and the game-end check to the
 * launcher, while the free functions prepare the catalogue, the test dialog and a replaceable
 * error box.
 */
#include "LaunchForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "Errordialog.h"
#include "Handlers.h"
#include "Hardcheck.h"
#include "Hover.h"
#include "LaunchProcess.h"
#include "M16room.h"
#include "Main.h"
#include "Room.h"
#include "Skin.h"
#include "StartData.h"
#include "VipView.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "win/Debug.h"
#include "win/MessageBox.h"
#include "win/Sound.h"

namespace {

void DefaultErrorBox(const std::string& text, const std::string& caption) {
    ShowMessageForm(text, caption);
}

ErrorBoxFn& ErrorBox() {
    // A local static is built at first use, so the box can be replaced at any point of the
    // program's start. The returned reference lets SetLaunchErrorBox change what later calls use,
    // for every window.
    static ErrorBoxFn fn = DefaultErrorBox;
    return fn;
}

// Keeps only a reference to the window, which must outlive this host.
class FormLaunchHost : public LaunchHost {
public:
    explicit FormLaunchHost(TForm1& form) : form_(form) {}

    sUserRecord& User() override { return form_.records.user; }
    sTableRequest& Request() override { return form_.records.request; }
    LobbyFlags& Flags() override { return form_.records.flags; }
    int& FullScreen() override { return form_.startup.fullScreen; }
    LobbyKind GetLobbyKind() const override { return form_.records.lobbyKind; }
    int LevelLimit() const override { return form_.records.levelLimit; }
    bool SingleGameMode() const override { return Start().startMode == kStartSingleGame; }
    bool InstallCheck() const override { return form_.startup.installCheck; }
    bool FullSize() const override { return skin().FullSize; }
    bool HallsMode() const override { return skin().HallsMode(); }
    std::filesystem::path InstallFolder() const override { return form_.GetGameFolder(); }
    std::string Text(int n) const override { return form_.GetClientMessage(n); }

    void SendPacket(const uint8_t* payload, int length) override {
        form_.SendPacket(payload, length);
    }
    int MessageBox(const std::string& text, unsigned type) override {
        return win::MessageBox(&form_, text, form_.GetClientMessage(0), type);
    }
    void ShowErrorBox(const std::string& text) override {
        ErrorBox()(text, form_.GetClientMessage(0));
    }
    void PlaySound(std::string_view file) override {
        // The sound plays asynchronously, so a join or a notice does not wait for it to finish.
        win::PlaySound((form_.GetSkinFolder() / std::string(file)).string(),
                       win::SND_ASYNC | win::SND_FILENAME);
    }
    std::unique_ptr<GameProcess> StartGame(const std::filesystem::path& program,
                                           const std::filesystem::path& folder,
                                           const std::string& commandLine,
                                           std::string& error) override {
        return StartGameProcess(program, folder, commandLine, error);
    }
    void ShowMoney() override { form_.ShowMoney(); }
    // The application's main form is the lobby window; without one, the window itself.
    void MinimiseApplication() override {
        if (Application && Application->MainForm())
            Application->Minimize();
        else
            form_.showMinimized();
    }
    void RestoreApplication() override {
        // Without a main form, only a minimised window is restored: showNormal would also reveal a
        // hidden window or undo a maximised one.
        if (Application && Application->MainForm())
            Application->Restore();
        else if (form_.isMinimized())
            form_.showNormal();
    }
    DisplayMode CurrentDisplayMode() override {
        QScreen* screen = form_.screen() ? form_.screen() : QGuiApplication::primaryScreen();
        // With no screen at all the saved mode is returned, so RestoreDisplayMode finds no
        // difference and changes nothing.
        if (!screen) return SavedDisplayMode();
        // The cast cuts the fraction of the refresh rate, 59.94 to 59. RestoreDisplayMode does not
        // compare the rate, so this causes no mode change.
        return {screen->size().width(), screen->size().height(), int(screen->refreshRate())};
    }
    DisplayMode SavedDisplayMode() const override {
        return {form_.startup.savedWidth, form_.startup.savedHeight, form_.startup.savedFrequency};
    }
    void SetDisplayMode(const DisplayMode& m) override {
        skin().SetDisplayMode(m.width, m.height, m.frequency);
    }
    // The window is hidden in the single-game mode: closing it alone would not end the program.
    void CloseLobby() override {
        form_.Close();
        // The application ends only if this window is its main form; under another main form just
        // the window closes.
        if (Application && Application->MainForm() == &form_) Application->Terminate();
    }
    void EndProgram() override {
        if (Application)
            Application->Terminate();
        else
            form_.Close();
    }
    void DebugLine(const std::string& line) override { win::OutputDebugString(line); }

    void SetLobbyButtonVisible(int n, bool visible) override {
        skin().SetLobbyButtonVisible(n, visible);
    }
    bool VipBackgroundVisible() override { return form_.VipBackgroundVisible(); }
    void SetVipWaitBackground(bool on) override { form_.vip().ShowWait(on); }
    void HoldVipLevelButton(int n) override {
        // Frames are numbered with the hot buttons first: with 30 of them, lobby button 21 has
        // frame index 51. The enabled state takes the plain lobby number instead.
        skin().SetButtonFrame(skin().HotCount() + n, 1);
        skin().SetLobbyButtonEnabled(n, false);
    }
    void ReleaseVipLevelButton(int n) override {
        skin().SetButtonFrame(skin().HotCount() + n, 0);
        skin().SetLobbyButtonEnabled(n, true);
    }
    void ResetHighlights() override {
        skin().ResetButtonFrames();
        form_.ResetBoardHighlights();
    }
    bool RoomViewShown() override { return form_.room().shown; }
    void ShowOwnStateIcon(int state) override { skin().SetIconImage(skin().UserIcon, state); }
    int HotButtonParam(int entryIndex) override { return skin().HotParam(entryIndex); }
    void OpenVipView() override {
        // Must come before Open: a reset after the view has hidden the halls would show their
        // animations over it.
        form_.hover().RestHalls();
        form_.vip().Open();
        form_.OnVipTables();
        form_.RequestVipTables(kVipGameNumber);
    }
    void ShowHardwareTest() override {
        // The dialog is made once and then reused, so a later call skips this block.
        if (!Form7) {  // not made at start: made now, with the texts of the lobby kind
            Form7 = new TForm7(nullptr);
            Form7->InitForm();
            Form7->ApplyLobbyKind(GetLobbyKind());
        }
        // Set at each showing, because the dialog may have been made elsewhere or for an earlier
        // state of the lobby.
        Form7->InstallFolder = InstallFolder();
        Form7->Kind = GetLobbyKind();
        TForm1* form = &form_;
        // The callback captures the window rather than this host, and the window must live as long
        // as the dialog can call it. It goes straight to RequestGame with stake 0 and flags 0, so
        // the check in OpenGameEntry is not repeated.
        Form7->OnEnter = [form](int option) { form->launcher().RequestGame(1, 0, 0, option); };
        Form7->LoadCheckResult();
        Form7->Show();
    }
    void ShowMahjongDialog(int game, int param) override {
        form_.dialogs().ShowMahjongDialog(game, param);
    }

private:
    Skin& skin() const { return form_.skin(); }
    TForm1& form_;
};

}  // namespace

std::unique_ptr<LaunchHost> MakeWindowLaunchHost(TForm1& form) {
    return std::make_unique<FormLaunchHost>(form);
}

void TForm1::OnStartGame(const GameStart& start) {
    launcher().StartGameProgram(start);
}

void ApplyLobbyKindToLaunch(LobbyKind lobbyKind) {
    LobbyCatalogue().AdjustForLobbyKind(lobbyKind);
    // A dialog not made yet needs nothing here: ShowHardwareTest applies the lobby kind when it
    // creates it.
    if (Form7) Form7->ApplyLobbyKind(lobbyKind);
}

void LoadGameNames(const std::filesystem::path& programFolder) {
    LobbyCatalogue().LoadNames(programFolder / "GameName.dat");
}

ErrorBoxFn SetLaunchErrorBox(ErrorBoxFn fn) {
    // The moved-from function is overwritten at once by the next line. The caller gets the former
    // one back and can reinstall it later; an empty argument brings back the default box.
    ErrorBoxFn previous = std::move(ErrorBox());
    ErrorBox() = fn ? std::move(fn) : ErrorBoxFn(DefaultErrorBox);
    return previous;
}

// The pump's last step once connected.
void TForm1::CheckGameEnded() {
    launcher().CheckGameEnded();
}
