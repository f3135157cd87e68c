// The media folder of each game program, Dunmoral/Game%03d: the folder the
// lobby's install check looks for and the frame library's GetSourcePath.
// Each game's own generator fills its folder; the click sound "Button.mp3"
// that several games load starts as a short silence.
#include "assets/Writer.h"

namespace {

bool WriteGameFolders(const assets::fs::path& stage) {
    bool ok = true;
    for (int game : assets::kGamePrograms) {
        const auto folder = assets::GameFolder(stage, game);
        std::error_code ec;
        assets::fs::create_directories(folder, ec);
        ok &= !ec;
        if (game != 19) ok &= assets::WriteSilentMp3(folder / "Button.mp3");
    }
    return ok;
}

const assets::Registration reg("games", WriteGameFolders);

}  // namespace
