/*
 * Builds a scratch copy of the staged installation, whole or cut down to a few files, that a test
 * may change without touching the stage. The base class TempDir removes it again.
 */
#include "support/Install.h"

namespace support {

fs::path StagedInstall::Stage() {
    return CASINO_STAGE_DIR;
}

StagedInstall::StagedInstall(std::string_view tag, Parts parts, Skin skin) : TempDir(tag) {
    if (parts == Parts::Whole) {
        fs::copy(Stage(), Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    } else {
        fs::create_directories(Dunmoral());
        for (const char* f :
             {"Client.fil", "Client.cfg", "Client.dat", "NoUpdata.txt", "PortList.txt"})
            CopyFromStage(f);
        CopyFromStage(fs::path("Dunmoral") / "Vantrel.dat");
        // Source is optional in the stage; the files copied above must exist, or the copy throws.
        if (fs::exists(Stage() / "Source"))
            fs::copy(Stage() / "Source", Path() / "Source", fs::copy_options::recursive);
    }
    // The skin comes last because it replaces the Client.dat and Source that either branch has put
    // there.
    if (skin == Skin::HotButtons) UseHotButtonSkin(Path());
}

void StagedInstall::UseHotButtonSkin(const fs::path& dir) {
    const fs::path sample = Stage() / "Samples" / "Kind2";
    fs::copy_file(sample / "Client.dat", dir / "Client.dat", fs::copy_options::overwrite_existing);
    // Removed first, so that no file of the old skin stays among the new ones.
    fs::remove_all(dir / "Source");
    fs::copy(sample / "Source", dir / "Source", fs::copy_options::recursive);
}

void StagedInstall::CopyFromStage(const fs::path& relative) const {
    fs::create_directories((Path() / relative).parent_path());
    fs::copy_file(Stage() / relative, Path() / relative, fs::copy_options::overwrite_existing);
}

}  // namespace support
