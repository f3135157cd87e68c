// The cabinet seams of the lobby window.
#include "ArcadeBridgeForm.h"

#include <QMetaObject>

#include "Main.h"
#include "wire/Messages.h"
#include "vcl/IniFile.h"
#include "win/Clock.h"

namespace {

// Built on first call, so the list exists even if a test fills it before anything else here has
// run.
std::vector<DriveReader>& TestReaders() {
    static std::vector<DriveReader> readers;
    return readers;
}

// The arcade log is stamped with the lobby's one clock.
sArcadeTime LobbyLocalTime() {
    const win::SystemTime t = win::GetLocalTime();
    return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.milliseconds};
}

}  // namespace

cArcadeBridge* CabinetBridge(TForm1& form) {
    return form.cabinet().bridge.get();
}

void ReportCabinetCredit(TForm1& form) {
    if (cArcadeBridge* bridge = CabinetBridge(form)) bridge->Finish();
}

void SetCabinetDriveReaders(std::vector<DriveReader> readers) {
    TestReaders() = std::move(readers);
}

// Takes the first drive of the scan only. The serial object stays in cabinet.serial even when this
// returns false, so ReleaseCabinet releases it in both cases.
bool TForm1::IdentifyCabinetDrive(uint32_t& driveNumber) {
    auto& cabinet = *cabinet_;
    cabinet.serial = TestReaders().empty() ? std::make_unique<cHDSerial>()
                                           : std::make_unique<cHDSerial>(TestReaders());
    cabinet.serial->Init();
    cabinet.serial->Scan();
    const sDriveRecord* drive = cabinet.serial->GetDrive(0);
    if (!drive) return false;
    driveNumber = uint32_t(drive->id);
    return true;
}

// The clock, the host functions and the log limit are all set before Initial runs. The host
// functions capture this window, so the bridge must be gone before the window is.
void TForm1::StartCreditBridge() {
    SetArcadeClock(&LobbyLocalTime);
    sArcadeBridgeHost host;
    host.post = [this](std::function<void()> task) {
        // Queued even when the caller is already on the GUI thread, so a task runs from the event
        // loop and not inside the call that posted it. Qt drops tasks still waiting when the
        // window is destroyed.
        QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
    };
    // Returned by reference: the bridge changes the user record itself, not a copy.
    host.credit = [this]() -> int32_t& { return records.user.credit; };
    host.showMoney = [this] { ShowMoney(); };
    host.queueCreditReport = [this](int32_t credit) {
        const auto m = BuildIntMessage(kMsgCreditReport, credit);
        SendPacket(m.data(), int(m.size()));
    };
    host.sendCreditReportNow = [this](int32_t credit) {
        if (!conn.socket) return false;
        const auto m = BuildIntMessage(kMsgCreditReport, credit);
        conn.socket->SendNow(m.data(), int(m.size()));
        // True says only that there was a socket to hand the message to.
        return true;
    };
    auto& cabinet = *cabinet_;
    cabinet.bridge = std::make_unique<cArcadeBridge>(std::move(host));
    cabinet.bridge->SetLogFileLimit(
        ArcadeLogFileLimit(TIniFile(ProgramFile(".cfg")).ReadInteger("Setup", kArcadeLogKey, 0)));
    cabinet.bridge->Initial(this);
}

// Both pointers are reset, so a second call finds nothing to do.
void TForm1::ReleaseCabinet() {
    auto& cabinet = *cabinet_;
    if (cabinet.serial) {
        cabinet.serial->Release();
        cabinet.serial.reset();
    }
    if (cabinet.bridge) {
        // Whatever came after the report before the logout is written to the
        // log, the connection being gone.
        cabinet.bridge->Finish();
        cabinet.bridge->Release();
        cabinet.bridge.reset();
        // Cleared last, so what Finish writes to the log still carries the lobby's time.
        SetArcadeClock(nullptr);
    }
}
