/*
 * Turns sections of the settings file into library objects, either one at a time through the
 * reader or as a table through LoadRows. A reader method first decides between a file and a copy,
 * has the library make the object, then applies place, visibility and other settings from the same
 * section. Null stands for "not made" throughout and passes through the sprite helpers without
 * effect. LoadRows works in table order and reads sources through pointers at the moment a row
 * runs, so a row that copies must come after the row that makes its source.
 */
#include "shell/MediaLoader.h"

#include <algorithm>
#include <type_traits>

namespace kit {

using namespace keys;

MediaReader::MediaReader(cVantrel* lib, const TIniFile& ini, std::filesystem::path folder)
    : lib_(lib), ini_(ini), folder_(std::move(folder)) {}

std::string MediaReader::Str(const std::string& sec, const char* key) const {
    return ini_.ReadString(sec, key, kAbsent);
}

int MediaReader::Int(const std::string& sec, const char* key, int def) const {
    return ini_.ReadInteger(sec, key, def);
}

int MediaReader::ScreenInt(const std::string& sec, const char* key, int def) const {
    return ReadScreenInt(ini_, sec, key, def);
}

int MediaReader::Bounded(const std::string& sec, const char* key, int lo, int hi) const {
    // A missing key reads as 0 and is then clamped too. With the range 0 to 20, 25 becomes 20 and
    // -3 becomes 0. lo must not exceed hi, as std::clamp requires.
    return std::clamp(Int(sec, key), lo, hi);
}

cImage* MediaReader::LoadPicture(const std::string& file) const {
    return lib_ ? lib_->LoadFromFile(Path(file).c_str(), false, kColorKey, kPixelFormat) : nullptr;
}

cImage* MediaReader::Picture(const std::string& sec) const {
    if (!HasFile(sec)) return nullptr;
    cImage* p = LoadPicture(Str(sec, kFileName));
    // These helpers skip null, so no check is needed when there is no library. A section without
    // Visible gives a hidden object, because the default is 0.
    Place(p, float(ScreenInt(sec, kLeft)), float(ScreenInt(sec, kTop)));
    Shown(p, Int(sec, kVisible) != 0);
    return p;
}

cImage* MediaReader::CutPicture(const std::string& sec, cImage* source, const CutKeys& cut) const {
    cImage* p = nullptr;
    // A source takes precedence over FileName, but the cut, place and visibility still come from
    // this section, so several sections can cut different parts of one loaded picture.
    if (source) {
        p = lib_ ? lib_->LoadFromTexture(source) : nullptr;
    } else {
        if (!HasFile(sec)) return nullptr;
        p = LoadPicture(Str(sec, kFileName));
    }
    Cut(p, ScreenInt(sec, cut.x), ScreenInt(sec, cut.y), ScreenInt(sec, cut.width),
        ScreenInt(sec, cut.height));
    Place(p, float(ScreenInt(sec, kLeft)), float(ScreenInt(sec, kTop)));
    Shown(p, Int(sec, kVisible) != 0);
    return p;
}

cImage* MediaReader::CellPicture(const std::string& sec) const {
    if (!HasFile(sec)) return nullptr;
    cImage* p = LoadPicture(Str(sec, kFileName));
    if (p) {
        // The cell size is set before the cell number that refers to it. These are direct calls on
        // the object, hence the null check around them.
        p->SetIndex(ScreenInt(sec, kWidth), ScreenInt(sec, kHight));
        p->SetIndexNo(Int(sec, kIndexNo));
    }
    Place(p, float(ScreenInt(sec, kLeft)), float(ScreenInt(sec, kTop)));
    Shown(p, Int(sec, kVisible) != 0);
    return p;
}

cAnimate* MediaReader::Animation(const std::string& sec, cAnimate* source, float dx,
                                 float dy) const {
    const int left = ScreenInt(sec, kLeft), top = ScreenInt(sec, kTop);
    cAnimate* a = nullptr;
    if (source) {
        // The offset applies to copies only, and the sum is cut towards zero: left 10 with dx 2.7
        // gives 12. An animation from a file gets left and top unchanged.
        a = lib_ ? lib_->LoadQuorveAnimate(source, int(float(left) + dx), int(float(top) + dy))
                 : nullptr;
    } else {
        if (!HasFile(sec)) return nullptr;
        a = lib_ ? lib_->LoadQuorveAnimate(Path(Str(sec, kFileName)).c_str(), left, top) : nullptr;
    }
    Motion(a, Int(sec, kMotionNo));
    Play(a);
    Shown(a, Int(sec, kVisible) != 0);
    return a;
}

cNumberImage* MediaReader::Digits(const std::string& sec, cNumberImage* source) const {
    if (!source && !HasFile(sec)) return nullptr;
    if (!lib_) return nullptr;
    const int digits = Bounded(sec, kNumber, 0, kMaxDigits), start = Int(sec, kStart),
              ha = Int(sec, kHAlignment), va = Int(sec, kVAlignment);
    // A copy takes its digit count, start and alignment from this section, not from the source, so
    // it can differ from the display it copies.
    cNumberImage* n = source ? lib_->LoadNumberImage(source, digits, start, ha, va, false,
                                                     kColorKey, kPixelFormat)
                             : lib_->LoadNumber(Path(Str(sec, kFileName)).c_str(), digits, start,
                                                ha, va, false, kColorKey, kPixelFormat);
    if (n) {
        n->SetAppear(float(ScreenInt(sec, kLeft)), float(ScreenInt(sec, kTop)));
        n->SetVisible(Int(sec, kVisible) != 0);
    }
    return n;
}

cNumberImage* MediaReader::DigitsOrCopy(const std::string& sec, cNumberImage* source) const {
    // A null source makes Digits read the section's own file. With neither a file nor a source the
    // result is null.
    return Digits(sec, HasFile(sec) ? nullptr : source);
}

cFloatNumber* MediaReader::Decimal(const std::string& sec, cFloatNumber* source,
                                   const char* markKey) const {
    if (!source && !HasFile(sec)) return nullptr;
    if (!lib_) return nullptr;
    const int digits = Bounded(sec, kNumber, 0, kMaxDigits),
              decimals = Bounded(sec, kDecNumber, 0, kMaxDecimals);
    cFloatNumber* f =
        source ? lib_->LoadFloatNumber(source, digits, decimals)
               : lib_->LoadFloatNumber(Path(Str(sec, kFileName)).c_str(), digits, decimals);
    if (!f) return nullptr;
    f->SetAppear(float(ScreenInt(sec, kLeft)), float(ScreenInt(sec, kTop)));
    f->SetVisible(Int(sec, kVisible) != 0);
    // Without a mark key the mark stays as the library made it. With one, a missing or zero value
    // hides it.
    if (markKey) f->ShowMark(Int(sec, markKey) != 0);
    return f;
}

cFloatNumber* MediaReader::DecimalOrCopy(const std::string& sec, cFloatNumber* source,
                                         const char* markKey) const {
    return Decimal(sec, HasFile(sec) ? nullptr : source, markKey);
}

cButton* MediaReader::Button(const std::string& sec) const {
    if (!HasFile(sec) || !lib_) return nullptr;
    cButton* b = lib_->LoadButton(Path(Str(sec, kFileName)).c_str(), ScreenInt(sec, kWidth),
                                  ScreenInt(sec, kHight), ScreenInt(sec, kLeft),
                                  ScreenInt(sec, kTop), Int(sec, kButtonNo));
    Shown(b, Int(sec, kVisible) != 0);
    return b;
}

bool MediaReader::Sound(int slot, const std::string& sec, const char* key) const {
    if (!Has(sec, key)) return false;
    // The result says that the key is present, not that a sound was loaded: it is true without a
    // library as well.
    if (lib_) lib_->SoundLoad(slot, Path(Str(sec, key)).c_str());
    return true;
}

namespace {

// The object a slot points to at this moment. An empty slot, a null pointer, an object not yet
// made and a slot of another type all give null, which the reader takes as "no source".
template <class T>
T* Get(const MediaSlot& s) {
    if (auto p = std::get_if<T**>(&s)) return *p ? **p : nullptr;
    return nullptr;
}
bool Made(const MediaSlot& s) {
    return std::visit(
        [](auto p) {
            // The empty alternative has no pointer to test, so it is sorted out at compile time.
            // The other alternatives need both the slot's pointer and the object behind it.
            if constexpr (std::is_same_v<decltype(p), std::monostate>)
                return false;
            else
                return p && *p;
        },
        s);
}
// Stores null as well, so a row that fails clears what its target held before. The result depends
// on the object alone, so a row without a target still counts when its object was made.
template <class T>
bool Put(const MediaSlot& s, T* o) {
    if (auto p = std::get_if<T**>(&s); p && *p) **p = o;
    return o != nullptr;
}

}  // namespace

int LoadRows(const MediaReader& r, std::span<const MediaRow> rows) {
    int made = 0;
    for (const auto& row : rows) {
        const auto& sec = row.section;
        // A row skipped here leaves its target untouched, unlike a row that runs and fails. The
        // test comes before the kind is looked at, so it also holds back a row that names its own
        // file.
        if (row.withSource && !Made(row.source)) continue;
        bool ok = false;
        switch (row.kind) {
            case MediaKind::Picture:
                ok = Put(row.target, r.Picture(sec));
                break;
            case MediaKind::CutPicture:
                ok = Put(row.target, r.CutPicture(sec, Get<cImage>(row.source), row.cut));
                break;
            case MediaKind::CellPicture:
                ok = Put(row.target, r.CellPicture(sec));
                break;
            case MediaKind::Animation:
                ok = Put(row.target, r.Animation(sec, Get<cAnimate>(row.source)));
                break;
            case MediaKind::AnimationOrCopy:
                // The reader has no method for this choice, so it is made here: a file in the
                // section wins, and the source is passed only without one.
                ok = Put(row.target,
                         r.Animation(sec, r.HasFile(sec) ? nullptr : Get<cAnimate>(row.source)));
                break;
            case MediaKind::Digits:
                ok = Put(row.target, r.Digits(sec, Get<cNumberImage>(row.source)));
                break;
            case MediaKind::DigitsOrCopy:
                ok = Put(row.target, r.DigitsOrCopy(sec, Get<cNumberImage>(row.source)));
                break;
            case MediaKind::Decimal:
                ok = Put(row.target, r.Decimal(sec, Get<cFloatNumber>(row.source), row.key));
                break;
            case MediaKind::DecimalOrCopy:
                ok = Put(row.target, r.DecimalOrCopy(sec, Get<cFloatNumber>(row.source), row.key));
                break;
            case MediaKind::Button:
                ok = Put(row.target, r.Button(sec));
                break;
            case MediaKind::Sound:
                // The key is tested first because Sound looks it up in the settings straight away.
                ok = row.key && r.Sound(row.slot, sec, row.key);
                break;
        }
        // A bool adds 0 or 1, so three rows of which one fails give 2.
        made += ok;
    }
    return made;
}

}  // namespace kit
