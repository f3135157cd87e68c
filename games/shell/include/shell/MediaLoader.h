// Reads a game's media settings (an INI file of one section per object) and
// makes the library's objects, one reader per kind. A section whose
// FileName is absent makes nothing (null, skipped by the sprite helpers); a
// named file that is missing is the library's to handle (a harmless object
// and a debug line). Games whose media are fixed lists describe them as a
// table of rows and load them in one call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

#include "Vantrel.h"
#include "shell/MediaKeys.h"
#include "shell/Sprites.h"
#include "vcl/IniFile.h"

namespace kit {

inline constexpr uint32_t kColorKey = 0xFF00FF00;  // pure green is transparent
inline constexpr int kPixelFormat = 25;            // 16-bit with one alpha bit
// A number display shows at most what a 64-bit value has, and decimals no
// finer than the money divisors go.
inline constexpr int kMaxDigits = 20;
inline constexpr int kMaxDecimals = 10;

// Which keys give a cut picture's rectangle.
struct CutKeys {
    const char* x = keys::kSpliteLeft;
    const char* y = keys::kSpliteTop;
    const char* width = keys::kWidth;
    const char* height = keys::kHight;
};
inline constexpr CutKeys kStripCut{};
inline constexpr CutKeys kLineCut{keys::kSpliteSx, keys::kSpliteSy, keys::kSpliteWidth,
                                  keys::kSpliteHight};

class MediaReader {
public:
    // lib may be null: then nothing is made and every reader returns null.
    MediaReader(cVantrel* lib, const TIniFile& ini, std::filesystem::path folder);

    std::string Str(const std::string& sec, const char* key) const;
    int Int(const std::string& sec, const char* key, int def = 0) const;
    // A place or size on the screen, clamped to what a screen can hold, so
    // that sums and products of a few stay far from overflow.
    int ScreenInt(const std::string& sec, const char* key, int def = 0) const;
    // A count read into [lo, hi] (digits of a display, decimals).
    int Bounded(const std::string& sec, const char* key, int lo, int hi) const;
    bool Has(const std::string& sec, const char* key) const {
        return Str(sec, key) != keys::kAbsent;
    }
    bool HasFile(const std::string& sec) const { return Has(sec, keys::kFileName); }
    // A file of the media folder.
    std::string Path(const std::string& file) const { return (folder_ / file).string(); }
    cVantrel* Lib() const { return lib_; }

    // FileName, Left, Top, Visible.
    cImage* Picture(const std::string& sec) const;
    // A picture cut to one rectangle; a copy of source when source is given
    // (then FileName is not read).
    cImage* CutPicture(const std::string& sec, cImage* source,
                       const CutKeys& cut = kStripCut) const;
    // A picture of cells Width x Hight showing IndexNo.
    cImage* CellPicture(const std::string& sec) const;
    // Left, Top, MotionNo (played), Visible; a copy of source, moved by
    // (dx, dy), when source is given.
    cAnimate* Animation(const std::string& sec, cAnimate* source = nullptr, float dx = 0,
                        float dy = 0) const;
    // Number (digits), Start, HAlignment, VAlignment, Left, Top, Visible.
    cNumberImage* Digits(const std::string& sec, cNumberImage* source = nullptr) const;
    // Its own file when the section names one, else a copy of source.
    cNumberImage* DigitsOrCopy(const std::string& sec, cNumberImage* source) const;
    // Number, DecNumber, Left, Top, Visible; the mark shows by the value of
    // markKey when one is given.
    cFloatNumber* Decimal(const std::string& sec, cFloatNumber* source = nullptr,
                          const char* markKey = nullptr) const;
    cFloatNumber* DecimalOrCopy(const std::string& sec, cFloatNumber* source,
                                const char* markKey = nullptr) const;
    // FileName, Width, Hight, Left, Top, ButtonNo, Visible.
    cButton* Button(const std::string& sec) const;
    // The file named by key into the sound slot; false when the key is absent.
    bool Sound(int slot, const std::string& sec, const char* key) const;

private:
    cImage* LoadPicture(const std::string& file) const;

    cVantrel* lib_;
    const TIniFile& ini_;
    std::filesystem::path folder_;
};

// ---- the row-table loader ----

// The OrCopy kinds copy source only when the section names no file.
enum class MediaKind {
    Picture,
    CutPicture,
    CellPicture,
    Animation,
    AnimationOrCopy,
    Digits,
    DigitsOrCopy,
    Decimal,
    DecimalOrCopy,
    Button,
    Sound
};

// Where a row's object goes, and what it may copy.
using MediaSlot =
    std::variant<std::monostate, cImage**, cAnimate**, cNumberImage**, cFloatNumber**, cButton**>;

struct MediaRow {
    MediaKind kind;
    std::string section;
    MediaSlot target{};
    // A loaded object to copy (Animation and CutPicture copy it whenever it
    // is loaded; the OrCopy kinds only when the section names no file).
    MediaSlot source{};
    // Made only when source was made (a copy, or its own file beside it).
    bool withSource = false;
    CutKeys cut{};              // CutPicture
    const char* key = nullptr;  // Sound: the key naming the file; Decimal: the mark key
    int slot = 0;               // Sound
};

// Loads every row in order (a row may copy an object an earlier row made).
// Returns how many rows made an object.
int LoadRows(const MediaReader& reader, std::span<const MediaRow> rows);

}  // namespace kit
