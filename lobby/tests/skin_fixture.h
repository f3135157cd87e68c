// A skin folder in a temporary directory, and a window to build it on.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Skin.h"

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "skin_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    return app ? *app : *static_cast<QApplication*>(QApplication::instance());
}

// Frames side by side, each filled with its colour; with a green corner
// the top-left 3x3 pixels of every frame are pure green.
inline QImage Frames(int w, int h, const std::vector<QColor>& colours, bool greenCorner = false) {
    QImage img(w * int(colours.size()), h, QImage::Format_RGB32);
    QPainter p(&img);
    for (size_t i = 0; i < colours.size(); ++i) {
        p.fillRect(int(i) * w, 0, w, h, colours[i]);
        if (greenCorner) p.fillRect(int(i) * w, 0, 3, 3, QColor(0, 255, 0));
    }
    return img;
}

inline const std::vector<QColor> kThree = {QColor(200, 0, 0), QColor(0, 0, 200),
                                           QColor(200, 200, 0)};

struct SkinDir {
    QTemporaryDir tmp;
    std::filesystem::path root{tmp.path().toStdString()};
    std::filesystem::path source = root / "Source";

    SkinDir() { std::filesystem::create_directories(source); }
    void Picture(const std::string& name, const QImage& img) const {
        // Pictures are bitmaps whatever their extension.
        ASSERT_TRUE(img.save(QString::fromStdString((source / name).string()), "BMP")) << name;
    }
    void Text(const std::string& name, const std::string& content) const {
        std::ofstream(root / name, std::ios::binary) << content;
    }
    void Dat(const std::string& content) const { Text("Client.dat", content); }
    void Cfg(const std::string& content) const { Text("Client.cfg", content); }
    SkinFiles Files() const { return {root / "Client.dat", root / "Client.cfg", source}; }
    // The one picture every skin needs.
    void Fallback() const { Picture("LobbyButton_00.src", Frames(20, 10, kThree)); }
};

// Delivers a mouse event the way the window system would, in w's coordinates.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint local,
                      Qt::MouseButton button = Qt::LeftButton) {
    const QPointF global = w->mapToGlobal(QPointF(local));
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(local), QPointF(local), global,
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The window side of a skin under test: hints and board resets recorded,
// the other calls handed to what a test sets (nothing when unset).
struct FakeSkinListener : SkinListener {
    std::function<void()> loadAnimations, loadHalls, createHintPanels, loadBoards, showHotButtonPage;
    TMouseEvent buttonUp;
    std::vector<std::pair<int, bool>> hints;
    std::vector<int> doubleClicks;
    int boardResets = 0;

    static void Run(const std::function<void()>& f) {
        if (f) f();
    }
    void LoadAnimations() override { Run(loadAnimations); }
    void LoadHalls() override { Run(loadHalls); }
    void CreateHintPanels() override { Run(createHintPanels); }
    void LoadBoards() override { Run(loadBoards); }
    void ResetBoardHighlights() override { ++boardResets; }
    void ShowHotButtonPage() override { Run(showHotButtonPage); }
    void SetHintShown(int index, bool on) override { hints.emplace_back(index, on); }
    void Man9DblClick(int tag) override { doubleClicks.push_back(tag); }
    void fcImager1MouseUp(QWidget* s, TMouseButton b, TShiftState sh, int x, int y) override {
        if (buttonUp) buttonUp(s, b, sh, x, y);
    }
};

// A window with a skin over a SkinDir, web panels recorded.
struct SkinWindow {
    QApplication& app = TestApp();
    QWidget window;
    FakeSkinListener listener;
    std::vector<web::RecordingWebPanel*> panels;
    std::vector<std::pair<int, bool>>& hints = listener.hints;
    int& boardResets = listener.boardResets;
    Skin skin;

    explicit SkinWindow(const SkinDir& dir, int savedW = 800, int savedH = 600)
        : skin(listener, Platform()) {
        window.resize(800, 600);
        skin.Attach(&window, dir.Files());
        skin.SetSavedDisplayMode(savedW, savedH, 60);
    }
    int Frame(int index) const { return ButtonTagFrame(skin.Buttons().at(size_t(index))->Tag); }

private:
    SkinPlatform Platform() {
        SkinPlatform platform;
        platform.makeWebPanel = [this](QWidget*) {
            auto p = std::make_unique<web::RecordingWebPanel>();
            panels.push_back(p.get());
            return p;
        };
        platform.switchDisplay = [](const DisplayModeRecord&) { return false; };
        return platform;
    }
};
