// The lobby's skin loader over a fuzzed skin file, on a window with a small
// skin folder: whatever the file says, the counts stay in range and every
// button the skin lists exists.
#include "Skin.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "QtApp.h"
#include "TempFile.h"

namespace {

// The frames lie side by side in one strip, so three frames of width 20 make a picture 60 wide.
// Only the first frame gets the green corner.
void Picture(const std::filesystem::path& path, int w, int h, int frames) {
    QImage img(w * frames, h, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    // The unnamed painter ends with this statement, so painting is finished before the image is
    // saved.
    QPainter(&img).fillRect(0, 0, 3, 3, QColor(0, 255, 0));
    // The format is named because Qt cannot tell it from a ".src" suffix.
    img.save(QString::fromStdString(path.string()), "BMP");
}

// The pictures are written once per process and shared by all inputs; only Client.dat changes
// between runs.
const std::filesystem::path& Folder() {
    static const std::filesystem::path root = [] {
        const auto r = fuzz::ScratchDir() / "skin";
        std::filesystem::create_directories(r / "Source");
        Picture(r / "Source" / "LobbyButton_00.src", 20, 10, 3);
        Picture(r / "Source" / "LobbyButton_01.src", 16, 8, 2);
        Picture(r / "Source" / "Button_01.src", 30, 20, 3);
        Picture(r / "Source" / "BG.src", 64, 48, 1);
        return r;
    }();
    return root;
}

// The window's side: the fuzzed skin only has to load, so nothing happens.
struct QuietListener : SkinListener {
    void LoadAnimations() override {}
    void LoadHalls() override {}
    void CreateHintPanels() override {}
    void LoadBoards() override {}
    void ResetBoardHighlights() override {}
    void ShowHotButtonPage() override {}
    void SetHintShown(int, bool) override {}
    void Man9DblClick(int) override {}
    void fcImager1MouseUp(QWidget*, TMouseButton, TShiftState, int, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App();
    // Must come before the write below, which needs the "skin" folder to exist.
    const auto& root = Folder();
    fuzz::WriteScratch("skin/Client.dat", data, size);
    // Window and listener are declared before the skin, so they are destroyed after it.
    QWidget window;
    window.resize(800, 600);
    QuietListener listener;
    SkinPlatform platform;
    platform.makeWebPanel = [](QWidget*) { return std::make_unique<web::RecordingWebPanel>(); };
    // Always answers false and changes nothing, so no input can switch the real display mode.
    platform.switchDisplay = [](const DisplayModeRecord&) { return false; };
    Skin skin(listener, std::move(platform));
    skin.Attach(&window, {root / "Client.dat", root / "Client.cfg", root / "Source"});
    skin.SetSavedDisplayMode(800, 600, 60);
    skin.LoadBackground();
    // Arbitrary bytes must still load: a false result counts as a failure, not as a rejected
    // input.
    if (!skin.LoadSkin()) std::abort();

    // Both counts may equal kMaxHotButtons, and zero is allowed.
    if (skin.HotCount() < 0 || skin.HotCount() > kMaxHotButtons) std::abort();
    if (skin.SlotsPerPage < 0 || skin.SlotsPerPage > kMaxHotButtons) std::abort();
    for (int i = 0; i < skin.HotCount(); ++i)
        if (!skin.GetHotButton(i)) std::abort();
    // The results are ignored; these calls only have to get through every index without a crash.
    for (int n = 0; n < kLobbyButtonCount; ++n) skin.IsLobbyButtonVisible(n);
    for (int i = 0; i < 2; ++i) skin.WebWidth(i);
    skin.ResetButtonFrames();
    skin.Free();
    return 0;
}
