// The play log the program can replay: the own seat's logged decisions, one
// section per game, each taken when the program offers the player a
// decision. The log is Big5 text; its markers are Big5 too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mahjong {

enum ScriptAction : int {
    kScriptEnd = -1,
    kScriptUnknown = 0,
    kScriptDiscard = 1,
    kScriptChow = 2,
    kScriptPong = 3,
    kScriptReady = 4,
    kScriptKong = 5,
    kScriptWin = 6,
    kScriptContinue = 7,
    kScriptLeave = 8,
};

class cGameScript {
public:
    // The first entry of the folder whose file name holds "Game023Script"
    // (folders are skipped); nullopt without one.
    static std::optional<std::filesystem::path> FindReplayLog(const std::filesystem::path& folder);
    // The section a log's name starts at: N - 1 for a stem whose text after
    // its first "_" is the decimal N, else 0.
    static int StartSection(const std::filesystem::path& file);

    // Reads the log; false when it cannot be read.
    bool LoadScript(const std::filesystem::path& path, int seat);
    // The same from the log's lines, starting at section start.
    void LoadLines(const std::vector<std::string>& lines, int seat, int start);

    int NextScriptAction();
    void StepBack();
    void SelectSection(int n);
    void NextSection() { SelectSection(sectionIndex_ + 1); }

    int Tile() const { return tile_; }
    int ChowTile1() const { return chow1_; }
    int ChowTile2() const { return chow2_; }
    int Sections() const { return int(sections_.size()); }
    int SectionIndex() const { return sectionIndex_; }
    bool HasSection() const { return current_ != nullptr; }

private:
    std::vector<std::vector<std::string>> sections_;
    const std::vector<std::string>* current_ = nullptr;
    int tile_ = 0, chow1_ = 0, chow2_ = 0;
    int line_ = 0, sectionIndex_ = 0;
};

}  // namespace mahjong
