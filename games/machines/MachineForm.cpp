/*
 * Connects a round's records to the frame library's images, numbers, buttons and sounds. Messages
 * from the library go to the round, and a logic frame steps it and copies its state into the form.
 * Once loading is over, a render frame reads the records back and draws them in two passes. In the
 * other direction the round calls the form for money, sounds, texts and sends. A round has to be
 * set before media is loaded, because the loading helpers write straight into its records.
 */
#include "MachineForm.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "bytes/Bytes.h"
#include "text/Big5.h"
#include "win/Clock.h"
#include "win/Debug.h"

namespace machines {

namespace {

constexpr uint32_t kColorKey = 0xFF00FF00;
constexpr int kFormat = 25;

const char* Font() {
    return text::B5("細明體").c_str();
}

}  // namespace

cMachineForm::cMachineForm(const GameVariant& variant, const MachineLook& look, QWidget* owner)
    : cGameForm(variant, owner), look_(look) {
    SetBounds(0, 0, 800, 600);
}

// ---- library slots ----

void cMachineForm::GameMessage(std::span<const uint8_t> msg) {
    if (round_) round_->Receive(msg);
}

void cMachineForm::LogicFrame() {
    if (!round_ || !Lib()) return;
    round_->Logic();
    // Copied after Logic, so the form holds the state this frame ended in; Loaded follows from it
    // and is true once the round is out of its load state.
    GameState = round_->state;
    Loaded = GameState != kStateLoad;
}

void cMachineForm::RenderFrame() {
    if (!round_ || !Lib() || round_->state == kStateLoad) return;
    // Runs once ahead of both passes, so the numbers of pass 0 and pass 1 show values from the
    // same moment.
    BeforeDraw();
    DrawPass(0);
    DrawPass(1);
}

void cMachineForm::DrawPass(int pass) {
    if (pass == 0) {
        if (background_) background_->Render();
        cImage* first = look_.poolTextFirst ? poolText_ : nameText_;
        cImage* second = look_.poolTextFirst ? nameText_ : poolText_;
        if (first) first->Render();
        if (second) second->Render();
    }
    // Within a pass the numbers come after the sprites. A box in pass 1 therefore covers the
    // numbers of pass 0, and a number meant to lie on that box has to be in pass 1 too.
    auto sprites = round_->Sprites();
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].pass == pass) DrawRecord(int(i));
    for (auto& n : round_->Numbers()) {
        if (n.pass != pass || n.visible <= 0 || !n.number) continue;
        n.number->SetAppear(n.x, n.y);
        n.number->SetNumber(n.value);
        n.number->SetVisible(true);
        n.number->Render();
    }
}

void cMachineForm::DrawRecord(int index) {
    auto& r = round_->Sprites()[size_t(index)];
    cImage* img = r.image;
    if (!img) return;
    const int a = AlphaByte(r.alpha);
    if (look_.colorFirst) img->SetColor(255, 255, 255, a);
    img->SetVisible(r.visible != 0);
    img->SetPosition(float(r.x), float(r.y));
    if (!look_.colorFirst) img->SetColor(255, 255, 255, a);
    // A clip width of 0 means the record sets no cut-out of its own.
    if (r.clipW > 0) img->SetSplite(r.clipX, r.clipY, r.clipW, r.clipH);
    if (DrawsCell(index)) {
        img->SetIndexNo(r.frame);
        img->SetScale(r.scaleX, r.scaleY);
    }
    img->Render();
}

void cMachineForm::FormMouseMove(TShiftState, int x, int y) {
    if (Lib()) Lib()->CheckButtonMove(x, y);
}

// ---- loading ----

void cMachineForm::LoadTemplateMedia() {
    // Needs the library, the round and at least one sprite record. If the first picture fails to
    // load, the records get null images, which DrawRecord skips.
    cVantrel* lib = Lib();
    auto sprites = round_->Sprites();
    cImage* first = lib->LoadFromFile(look_.firstPicture, false, kColorKey, kFormat);
    sprites[0].image = first;
    for (size_t i = 1; i < sprites.size(); ++i)
        sprites[i].image = first ? lib->LoadFromTexture(first) : nullptr;

    background_ = lib->LoadFromFile(look_.background, false, kColorKey, kFormat);
    const char* name = lib->GetPlayerName(-1);
    nameText_ = lib->LoadText(name && *name ? name : " ", kTextSize, look_.nameColor,
                              look_.nameBack, Font(), kTextStyle);
    if (nameText_) nameText_->SetPosition(float(look_.nameX), float(look_.nameY));
    poolText_ = lib->LoadText(" ", kTextSize, look_.poolColor, look_.poolBack, Font(), kTextStyle);
}

cImage* cMachineForm::Picture(int record, const char* file, int cellW, int cellH) {
    cImage* img = Lib()->LoadFromFile(file, false, kColorKey, kFormat);
    // After a failed load the record keeps the image it already had.
    if (!img) return nullptr;
    if (cellW > 0) img->SetIndex(cellW, cellH);
    round_->Rec(record).image = img;
    return img;
}

void cMachineForm::Number(int index, const char* file, int digits) {
    round_->Num(index).number = Lib()->LoadNumber(file, digits, 0, 2, 0, false, kColorKey, kFormat);
}

void cMachineForm::Button(int id, const char* file, int cellW, int cellH) {
    // The id serves twice: as the index of the round's button entry and as the id the library is
    // given for the button.
    round_->Btn(id).button = Lib()->LoadButton(file, cellW, cellH, 0, 0, id);
}

void cMachineForm::LoadSounds() {
    static const struct {
        int slot;
        const char* file;
    } kSounds[] = {{kSoundPress, "60_press.wav"}, {kSoundRefused, "54_notouch.wav"},
                   {kSoundWin, "21_win.wav"},     {kSoundLoss, "12_loss.wav"},
                   {kSoundRun, "run8_pcm.wav"},   {kSoundStep, "stop7_pcm.wav"},
                   {kSoundMoney, "money7.wav"},   {kSoundBack, "71_back.wav"}};
    for (const auto& s : kSounds) Lib()->SoundLoad(s.slot, s.file);
}

// ---- what the round asks of the library ----

void cMachineForm::ShowLogoOff() {
    if (Lib()) Lib()->ShowLogo(false);
}
int cMachineForm::PlayerMoney() {
    return Lib() ? Lib()->GetPlayerMoney(0) : 0;
}
int cMachineForm::PlayerHandle() {
    return Lib() ? Lib()->GetPlayerHandle() : 0;
}

void cMachineForm::PlaceButtons() {
    for (auto& b : round_->Buttons()) {
        if (!b.button) continue;
        b.button->SetPosition(float(b.x), float(b.y));
        b.button->SetVisible(b.visible != 0);
    }
}

void cMachineForm::PoolText(int pool, int size) {
    if (!poolText_ || !Lib()) return;
    char text[16];
    // 16 bytes hold any 32-bit int: -2147483648 takes 11 characters and the terminator.
    std::snprintf(text, sizeof text, "%d", pool);
    Lib()->ReloadText(poolText_, text, size, kPoolColor, kPoolBack, Font(), kTextStyle);
    const auto& rec = round_->Rec(round_->Layout().poolRecord);
    // The record's place is the centre of the text. This has to follow ReloadText, so that the
    // size is the new text's: one of 50 by 14 on 640, 60 starts at 615, 53.
    poolText_->SetPosition(float(rec.x - poolText_->GetCellWidth() / 2),
                           float(rec.y - poolText_->GetCellHeight() / 2));
    poolText_->SetVisible(true);
}

void cMachineForm::Play(int slot, bool loop) {
    if (Lib()) Lib()->SoundPlay(slot, loop);
}
void cMachineForm::Stop(int slot) {
    if (Lib()) Lib()->SoundStop(slot);
}

void cMachineForm::Send(std::span<const uint8_t> msg) {
    // A message of another size is dropped without a report; the test also keeps the copy below
    // within the size asked for.
    if (msg.size() != look_.messageSize) return;
    // The library's header words (length, table) around the game's id and fields.
    auto out = NewMessage(kit::MessageId(msg), look_.messageSize);
    std::copy(msg.begin() + ptrdiff_t(kit::kMessageHeader), msg.end(),
              out.bytes().begin() + ptrdiff_t(kit::kMessageHeader));
    SendMessage(out);
}

void cMachineForm::DimBackground() {
    if (background_) background_->SetColor(255, 255, 255, 100);
}

void cMachineForm::Close() {
    // The class name is needed: a plain Close() would call this override again without end.
    TForm::Close();
}

void cMachineForm::LocalTime(int& minute, int& second, int& millisecond) {
    const auto t = win::GetLocalTime();
    minute = t.minute;
    second = t.second;
    millisecond = t.milliseconds;
}

void cMachineForm::Debug(const char* text) {
    win::OutputDebugString(text);
}

}  // namespace machines
