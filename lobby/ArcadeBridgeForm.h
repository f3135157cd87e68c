// The lobby window's cabinet: the drive identity and the credit bridge.
#pragma once

#include <memory>
#include <vector>

#include "ArcadeBridge.h"
#include "Hdserial.h"

class TForm1;

// The drive identity and the credit bridge of a cabinet.
struct CabinetState {
    std::unique_ptr<cHDSerial> serial;
    std::unique_ptr<cArcadeBridge> bridge;
};

// The window's credit bridge; nullptr when the lobby is not a cabinet. The
// login reply handler calls SetCreditLive on it.
cArcadeBridge* CabinetBridge(TForm1& form);

// Before the logout: what the board counted and the window had not reported
// yet goes to the server at once.
void ReportCabinetCredit(TForm1& form);

// Replaces the drive readers the window's drive identity uses (tests); an
// empty list goes back to the machine's own.
void SetCabinetDriveReaders(std::vector<DriveReader> readers);
