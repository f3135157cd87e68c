// The 3D hardware test dialog TForm7 (unit Hardcheck): starts the outside
// test "Demo.exe" or, with a good enough result, lets the player enter.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "HardcheckData.h"
#include "LaunchProcess.h"
#include "vcl/Forms.h"

class QLabel;
class QPushButton;

class TForm7 : public TForm {
public:
    explicit TForm7(QWidget* owner = nullptr);
    ~TForm7() override;

    // Texts and caption for the lobby kind of the login reply.
    void ApplyLobbyKind(LobbyKind lobbyKind);
    // Reads "CheckData.dat" of InstallFolder into the buttons and Label3.
    void LoadCheckResult();
    void Button1Click(QObject* sender);  // enter
    void Button2Click(QObject* sender);  // test

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;  // red, hidden
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    int HardwareResult = 0;
    LobbyKind Kind = LobbyKind::Standard;
    std::filesystem::path InstallFolder;
    // Enter with the test result as option index.
    std::function<void(int option)> OnEnter;
    // Starts a program of the install folder without arguments.
    std::function<std::unique_ptr<GameProcess>(const std::filesystem::path& program,
                                               const std::filesystem::path& folder,
                                               std::string& error)>
        StartProgram = StartPlainProcess;

private:
    std::unique_ptr<GameProcess> demo_;
};

extern TForm7* Form7;
