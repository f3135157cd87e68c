// A copy of the staged installation in a scratch folder, so that a test may
// change settings and the lobby may write its marker files.
#pragma once

#include "support/Files.h"

namespace support {

class StagedInstall : public TempDir {
public:
    enum class Parts {
        Lobby,  // the lobby's settings, start files, skin folder and the message texts
        Whole,  // everything the build staged, programs included
    };
    // Which sample skin the copy carries: the installation's own (halls
    // mode) or the second sample, with hot buttons and the VIP view, that
    // most lobby tests were written against.
    enum class Skin { Installed, HotButtons };
    explicit StagedInstall(std::string_view tag, Parts parts = Parts::Lobby,
                           Skin skin = Skin::HotButtons);
    fs::path Dunmoral() const { return Path() / "Dunmoral"; }
    // Copies a file of the stage (a path below it) into the same place here.
    void CopyFromStage(const fs::path& relative) const;

    static fs::path Stage();
    // Replaces the skin file and the skin folder of the installation in dir
    // by those of the hot-button sample.
    static void UseHotButtonSkin(const fs::path& dir);
};

}  // namespace support
