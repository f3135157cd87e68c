// The mahjong program's form: its start, frames, files and the library
// behind the table machine's link.
#include "Main.h"

#include <filesystem>

#include "TableScreen.h"
#include "gamecommon/CloseRule.h"
#include "gamecommon/MoneyFunction.h"
#include "shell/TextSprite.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

using namespace mahjong;

TForm1* Form1 = nullptr;

namespace {

const char* const kLayoutFile = "Game023.scr";
const char* const kScreenError = "Screen Data Error";

}  // namespace

// Text n keeps its key number as its index in the list, so a gap ends the list: keys 0, 1 and 3
// give two texts. A file that is missing or cannot be checked returns found = false without
// throwing.
MessageFile ReadMessageFile(const std::filesystem::path& file) {
    MessageFile m;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return m;
    m.found = true;
    TIniFile ini(file);
    m.title = ini.ReadString("Main", "Title", "Mahjong 16");
    for (int n = 0;; ++n) {
        std::string t = ini.ReadString("Message", std::to_string(n), "");
        if (t.empty()) break;
        m.texts.push_back(std::move(t));
    }
    return m;
}

// View must stay declared before Table in the class, because Table's constructor takes *View.
// MakeTableView therefore gets a form whose Table is not built yet and must not use it there.
TForm1::TForm1(QWidget* owner)
    : cGameForm(::Variant(23), owner), View(MakeTableView(*this)), Table(*this, *View) {
    SetBounds(0, 0, 800, 600);
}

TForm1::~TForm1() = default;

void TForm1::AfterInitial() {
    const MessageFile msg = ReadMessageFile(ShellFolder() / "Game023.msg");
    if (msg.found) {
        SetGameCaption(msg.title);
        Table.Texts = msg.texts;
    }
    cVantrel* lib = Lib();
    // Without a library there is no reader, so the load below is skipped and the start ends the
    // same way as with an unreadable layout.
    cScreenReader* reader = lib ? lib->GetScreenReader() : nullptr;
    const std::filesystem::path layout =
        std::filesystem::path(lib && lib->GetSourcePath() ? lib->GetSourcePath() : "") /
        kLayoutFile;
    LayoutLoaded = reader && reader->LoadFromFile(layout.string().c_str());
    if (!LayoutLoaded) {
        // Without its layout the table cannot be drawn: one box, then the end.
        if (lib) lib->SetStop();
        win::MessageBox(this, kLayoutFile, kScreenError, win::MB_OK);
        // This also sets TerminateAsked, so a logic frame that still arrives returns before any
        // table setup.
        Terminate();
        return;
    }
    const auto missing = LoadTilePlaces(screen::LibraryLayout(reader), Places);
    // Missing tile places are listed in one box, a name per line, but unlike a missing layout they
    // do not end the program.
    if (!missing.empty()) {
        std::string names;
        for (const auto& n : missing) names += (names.empty() ? "" : "\n") + n;
        win::MessageBox(this, names, kScreenError, win::MB_OK);
    }
    // The own hand's hit boxes: the two touch blocks, a sixteenth of the
    // first for each tile.
    if (const TilePlace* b = Places.touchBlock.At(0, 0)) {
        Table.HandBox0 = {b->x, b->y, b->x + b->cellWidth, b->y + b->cellHeight};
        // A block 640 wide gives a pitch of 40. Without the first block, both HandBox0 and
        // TilePitch keep their earlier values.
        Table.TilePitch = b->cellWidth * 0.0625;
    }
    if (const TilePlace* b = Places.touchBlock.At(0, 1))
        Table.HandBox1 = {b->x, b->y, b->x + b->cellWidth, b->y + b->cellHeight};
    if (Application) Application->LoadIcon((ShellFolder() / "Game.ico").string());
}

// Runs from the first logic frame, after AfterInitial has loaded the layout that FindImage
// searches. A missing image costs one box and its half of the chat; the other half is still set
// up. The edit line starts hidden until ShowChat turns it on.
void TForm1::SetUpChat() {
    cVantrel* lib = Lib();
    if (!lib) return;
    cScreenReader* reader = lib->GetScreenReader();
    const auto& font = kit::SuiteFont();
    const ScreenImageRecord* edit = reader ? reader->FindImage("Talk\\TalkEdit") : nullptr;
    if (edit) {
        lib->InitialEdit(nullptr, nullptr, edit->x, edit->y, edit->scaleX, 0, 50, 12, font.c_str());
        lib->ShowEdit(false);
    } else {
        win::MessageBox(this, "Talk\\TalkEdit", kScreenError, win::MB_OK);
    }
    const ScreenImageRecord* area = reader ? reader->FindImage("Talk\\TalkArea") : nullptr;
    if (area)
        lib->SetTalkData(area->x, area->y, 12, 4, 2, font.c_str(), 0xFFFFFF, 0, 0x00FF00);
    else
        win::MessageBox(this, "Talk\\TalkArea", kScreenError, win::MB_OK);
}

// ---- library slots ----

void TForm1::GameMessage(std::span<const uint8_t> msg) {
    Table.Receive(msg);
}

void TForm1::RenderFrame() {
    View->RenderFrame(Table.S);
}

void TForm1::LogicFrame() {
    if (TerminateAsked) return;
    // One-time setup, taken as long as LoadStage is 0: FirstFrame has to move the stage on, or the
    // next frame would repeat all of it. The normal Table.Frame starts with the following call.
    if (Table.LoadStage == 0) {
        if (const auto log = cGameScript::FindReplayLog(ShellFolder())) {
            Table.Script = std::make_unique<cGameScript>();
            // A replay log that fails to load leaves Script null, the same state as having no log,
            // so the table never holds a half-loaded script.
            if (!Table.Script->LoadScript(*log, PlayerHandle())) Table.Script.reset();
        }
        SetUpChat();
        Table.FirstFrame([&] {
            if (Lib()) gamecommon::ReadMoneyFunction(*Lib(), ShellFolder() / "Game023.ini");
        });
        GameState = Table.LoadStage;
        Loaded = true;
        return;
    }
    Table.Frame();
}

// ---- the link ----

void TForm1::Send(const std::vector<uint8_t>& msg) {
    if (msg.size() < kit::kMessageHeader) return;
    // Only the first 32-bit word of the given header is passed on; the other header bytes come
    // from NewMessage, and the copy below starts after the header. A message shorter than a header
    // is dropped.
    auto out = NewMessage(bytes::Reader(msg).I32(0), msg.size());
    std::copy(msg.begin() + kit::kMessageHeader, msg.end(),
              out.bytes().begin() + kit::kMessageHeader);
    SendMessage(out);
}

void TForm1::Login(int32_t id, int32_t stamp) {
    if (Lib()) Lib()->LoginToServer(id, stamp);
}

uint32_t TForm1::Now() const {
    return win::GetTickCount();
}

// Falls back to plain digits, such as "1500", when there is no library or it returns no string.
std::string TForm1::MoneyString(int amount) const {
    const char* s = Lib() ? Lib()->GetMoneyString(amount) : nullptr;
    return s ? std::string(s) : std::to_string(amount);
}

// Like the other player and parameter queries here, this answers with a neutral value when there
// is no library: an empty name, 0 or false.
std::string TForm1::PlayerName(int seat) const {
    const char* s = Lib() ? Lib()->GetPlayerName(seat) : nullptr;
    return s ? std::string(s) : std::string();
}

int TForm1::PlayerMoney(int seat) const {
    return Lib() ? Lib()->GetPlayerMoney(seat) : 0;
}

bool TForm1::PlayerMale(int seat) const {
    return Lib() && Lib()->GetPlayerSex(seat) != 0;
}

int TForm1::PlayerHandle() const {
    return Lib() ? Lib()->GetPlayerHandle() : 0;
}

int TForm1::GameParam(int index) const {
    return Lib() ? Lib()->GetGameParam(index) : 0;
}

int TForm1::TableNumber() const {
    // The library's header words of a fresh message carry the table number.
    uint8_t header[kit::kMessageHeader] = {};
    // The header is only a scratch buffer for reading the number and is not sent. It starts
    // zeroed, so without a library the table number is 0.
    if (Lib()) Lib()->InitialPacket(header, int(sizeof header));
    return bytes::Reader(std::span<const uint8_t>(header)).I32(8);
}

void TForm1::CloseSocket() {
    if (Lib()) Lib()->CloseFrameSocket();
}

void TForm1::ShowChat(bool line, bool area) {
    if (!Lib()) return;
    Lib()->ShowEdit(line);
    Lib()->ShowTalk(area);
}

void TForm1::ShowLibraryButtons(bool on) {
    if (Lib()) Lib()->ShowButton(on);
}

void TForm1::ShowMoneyButton(bool on) {
    if (Lib()) Lib()->SetMoneyVisible(on);
}

void TForm1::TalkMessage(const std::string& big5) {
    if (Lib()) Lib()->TalkMessage(big5.c_str());
}

void TForm1::ShowLogo(bool on) {
    if (Lib()) Lib()->ShowLogo(on);
}

// Stops the library and shows the box, but does not end the program; that takes a separate
// Terminate call. The box takes text before caption, the reverse of this method's order.
void TForm1::ForcedExitBox(const std::string& caption, const std::string& text) {
    if (Lib()) Lib()->SetStop();
    win::MessageBox(this, text, caption, win::MB_OK);
}

void TForm1::Terminate() {
    // Set before the application is told to end, so a close event raised by that call already
    // finds the flag and passes FormClose without a leave dialog.
    TerminateAsked = true;
    if (Application) Application->Terminate();
}

void TForm1::CloseWindow() {
    Close();
}

// ---- input ----

void TForm1::FormClose(TCloseAction& action) {
    if (TerminateAsked) return;
    // Three outcomes: close at once, stay open with the leave dialog, or just stay open. When
    // closing, action is left as it came and the flag stops further logic frames.
    const auto d = gamecommon::DecideClose(RunMode, Lib() && Lib()->GetMoneyStatus() != 0,
                                           (Table.S.flags & kFlagLoaded) != 0);
    if (d.close) {
        TerminateAsked = true;
        return;
    }
    action = caNone;
    if (d.openLeave) Table.OpenLeaveDialog();
}

void TForm1::FormKeyDown(uint16_t& key, TShiftState) {
    if (gamecommon::SnapsOnKey(key, (Table.S.flags & kFlagLoaded) != 0) && Lib())
        Lib()->ScreenSnap();
}

void TForm1::FormMouseDown(TMouseButton, TShiftState, int, int) {
    if (!(Table.S.flags & kFlagLoaded) || !Lib()) return;
    Lib()->CheckButtonDown();
}

void TForm1::FormMouseMove(TShiftState, int x, int y) {
    // Stored before the loaded check, so Cursor() knows the mouse's place even if it last moved
    // while the table was loading.
    cursor_ = {x, y};
    if (!(Table.S.flags & kFlagLoaded)) return;
    Table.HoverHand(x, y);
    if (Lib()) Lib()->CheckButtonMove(x, y);
}

void TForm1::FormMouseUp(TMouseButton, TShiftState, int, int) {
    if (!(Table.S.flags & kFlagLoaded)) return;
    // The click passes no coordinates, so the tile has to come from earlier mouse moves. It runs
    // before the library's button check, and one release can reach both.
    if ((Table.S.flags & kFlagSelecting) && !Table.S.autoPlayOn) Table.ClickHandTile();
    cButton* b = Lib() ? Lib()->CheckButtonUp() : nullptr;
    if (b) ButtonReleased(b->GetEven());
}

void TForm1::ButtonReleased(int number) {
    // The click sounds only for a button the table accepts. soundOn is read after Button has run,
    // so a change the button makes to it already counts for its own click.
    if (Table.Button(number) && Table.S.soundOn) View->PlaySound(kSoundClick);
}
