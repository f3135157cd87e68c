/*
 * Turns the lobby into a cabinet when the settings ask for it: the drive's number becomes the
 * account, and counted coins reach the user record, the credit label and the server through the
 * bridge. SetUp runs first and creates the bridge only if a drive is found, so the later calls all
 * check for it. SetCreditLive follows the login reply, ReportCredit precedes the logout, and
 * Release ends both parts.
 */
#include "Cabinet.h"

#include <QMetaObject>
#include <filesystem>

#include "LobbySender.h"
#include "LobbySession.h"
#include "Main.h"
#include "StartData.h"
#include "vcl/IniFile.h"
#include "vcl/StringList.h"
#include "win/Clock.h"
#include "win/Debug.h"
#include "wire/Messages.h"

namespace fs = std::filesystem;

namespace {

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

void SetCabinetDriveReaders(std::vector<DriveReader> readers) {
    TestReaders() = std::move(readers);
}

Cabinet::Cabinet(LobbyRecords& records, StartupState& startup, LobbySender& sender,
                 CabinetHost& host)
    : records_(records), startup_(startup), sender_(sender), host_(host) {}

Cabinet::~Cabinet() = default;

// Without a drive the lobby is still a cabinet that starts automatically, but the user id and
// password stay as they were and no bridge runs.
void Cabinet::SetUp() {
    const fs::path skinFile = startup_.ProgramFile(".dat");
    if (!fs::exists(skinFile) ||
        TIniFile(skinFile).ReadInteger("Application", "ArcadeMode", 0) == 0)
        return;
    startup_.cabinetMode = true;
    uint32_t drive = 0;
    if (IdentifyDrive(drive)) {
        Start().userId = std::to_string(drive);
        Start().password =
            TIniFile(startup_.ProgramFile(".cfg")).ReadString("Setup", "CabinetPassword", "");
        // Only noted in the debug output; the bridge starts all the same.
        if (Start().password.empty())
            win::OutputDebugString("lobby: no cabinet password in the settings file");
        StartCreditBridge();
    }
    Start().startMode = kStartAuto;
    TStringList portList;
    if (portList.LoadFromFile(startup_.programFolder / "PortList.txt") && portList.Count() > 0) {
        // Only the first line of the port list counts. One that cannot be parsed leaves the server
        // address unchanged.
        if (auto address = ParsePortListLine(portList[0])) Start().serverAddress = *address;
    }
}

// The serial object is kept when no drive is found, and Release lets it go later.
bool Cabinet::IdentifyDrive(uint32_t& driveNumber) {
    serial_ = TestReaders().empty() ? std::make_unique<cHDSerial>()
                                    : std::make_unique<cHDSerial>(TestReaders());
    serial_->Init();
    serial_->Scan();
    const sDriveRecord* drive = serial_->GetDrive(0);
    if (!drive) return false;
    driveNumber = uint32_t(drive->id);
    return true;
}

// The host functions capture this object and use its references, so the bridge must not outlive
// it. Clock, host and log limit are in place before Initial runs.
void Cabinet::StartCreditBridge() {
    SetArcadeClock(&LobbyLocalTime);
    sArcadeBridgeHost host;
    host.post = [this](std::function<void()> task) {
        QMetaObject::invokeMethod(&gui_, std::move(task), Qt::QueuedConnection);
    };
    host.credit = [this]() -> int32_t& { return records_.user.credit; };
    host.showMoney = [this] { host_.ShowMoney(); };
    host.queueCreditReport = [this](int32_t credit) {
        const auto m = BuildIntMessage(kMsgCreditReport, credit);
        sender_.SendPacket(m.data(), int(m.size()));
    };
    host.sendCreditReportNow = [this](int32_t credit) {
        const auto m = BuildIntMessage(kMsgCreditReport, credit);
        // The result is passed on, since the bridge has to know when a report did not go out.
        return host_.SendPacketNow(m.data(), int(m.size()));
    };
    bridge_ = std::make_unique<cArcadeBridge>(std::move(host));
    bridge_->SetLogFileLimit(ArcadeLogFileLimit(
        TIniFile(startup_.ProgramFile(".cfg")).ReadInteger("Setup", kArcadeLogKey, 0)));
    bridge_->Initial(&gui_);
}

void Cabinet::SetCreditLive() {
    if (bridge_) bridge_->SetCreditLive();
}

void Cabinet::ReportCredit() {
    if (bridge_) bridge_->Finish();
}

void Cabinet::Release() {
    if (serial_) {
        serial_->Release();
        serial_.reset();
    }
    if (bridge_) {
        // Whatever came after the report before the logout is written to the
        // log, the connection being gone.
        bridge_->Finish();
        // Finish needs the bridge still working, so it comes before this. The clock goes last,
        // which leaves the lobby's time on the final log lines.
        bridge_->Release();
        bridge_.reset();
        SetArcadeClock(nullptr);
    }
}
