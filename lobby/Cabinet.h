// The lobby's cabinet: the drive identity that gives it its account and the
// credit bridge that turns coins into credit.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

#include "ArcadeBridge.h"
#include "CabinetHost.h"
#include "Hdserial.h"

class LobbySender;
struct LobbyRecords;
struct StartupState;

class Cabinet {
public:
    Cabinet(LobbyRecords& records, StartupState& startup, LobbySender& sender, CabinetHost& host);
    ~Cabinet();

    // At creation: with the ".dat" file's ArcadeMode set the lobby is a
    // cabinet: it logs in automatically, under the drive's account when a
    // drive is found (then with the credit bridge), to the port list's server.
    void SetUp();
    bool IdentifyDrive(uint32_t& driveNumber);  // false: no drive found
    void StartCreditBridge();
    // The login reply has set the credit: the bridge may count from now on.
    void SetCreditLive();
    // Before the logout: what the board counted and was not reported yet goes
    // to the server at once.
    void ReportCredit();
    // At the end: the drive identity, then the credit bridge.
    void Release();

    // nullptr when the lobby is not a cabinet or found no drive.
    cArcadeBridge* Bridge() { return bridge_.get(); }

private:
    LobbyRecords& records_;
    StartupState& startup_;
    LobbySender& sender_;
    CabinetHost& host_;
    QObject gui_;  // the bridge's changes are applied in its thread, dropped with it
    std::unique_ptr<cHDSerial> serial_;
    std::unique_ptr<cArcadeBridge> bridge_;
};

// Replaces the drive readers of the drive identity (tests); an empty list
// goes back to the machine's own.
void SetCabinetDriveReaders(std::vector<DriveReader> readers);
