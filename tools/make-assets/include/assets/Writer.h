// Writers for the sample installation: BMP pictures, Big5 text and INI files.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

namespace fs = std::filesystem;

// Pure green is the transparent colour of every skin and game picture.
inline const QColor kTransparent(0, 255, 0);

// UTF-8 to code page 950; characters without a Big5 form become '?'.
std::string ToBig5(std::string_view utf8);

// Writes a 24-bit bottom-up BMP, the form a Windows program reads. Creates
// the parent folder. Returns false when the file cannot be written.
bool WriteBmp(const fs::path& path, const QImage& image);

// Places frames side by side, each in a cell of the widest frame's width.
QImage Strip(const std::vector<QImage>& frames);

// Labels centred in cells of w x h on pure green, perRow a row (0: all in
// one row), in colour at pixel size px, bold.
QImage TextCells(int w, int h, const std::vector<QString>& labels, QColor colour, int px,
                 int perRow = 0);
// "0" to "9", then the extra labels.
std::vector<QString> DigitLabels(std::initializer_list<const char*> extra = {});
// A digit strip: ten cells (and any extra), the digits h - 2 pixels tall.
QImage DigitStrip(int w, int h, QColor colour, std::initializer_list<const char*> extra = {});

// One motion of a ".ani" animation: the cells it shows in turn.
struct AniMotion {
    std::string name;  // UTF-8; empty: no Name line
    std::vector<int> frames;
    int delay = 4;
    bool loop = false;
};
// How a ".ani" text is laid out: an empty line before each motion or not,
// and which motions carry a Loop line.
struct AniLayout {
    enum class LoopLine { Always, WhenLooping, Never };
    bool spaced = false;
    LoopLine loopLine = LoopLine::Always;
};
// The ".ani" text naming picture, its cell size and the motions.
std::string AniText(const std::string& picture, int cellW, int cellH,
                    const std::vector<AniMotion>& motions, AniLayout layout = {});
// Writes sheet beside file as its stem + ".bmp" and the ".ani" naming it.
bool WriteAni(const fs::path& file, const QImage& sheet, int cellW, int cellH,
              const std::vector<AniMotion>& motions, AniLayout layout = {});

// A font that draws Traditional Chinese (WenQuanYi Micro Hei), pixel size px.
QFont ChineseFont(int px, bool bold = false);

// A filled, bordered box with a centred label; outside a rounded shape the
// picture stays pure green so that it can be drawn shaped.
QImage LabelledBox(int w, int h, QColor fill, const QString& label, QColor text = Qt::white,
                   bool rounded = false);

// Three frames side by side (normal, hover, pressed) for a picture button.
QImage ButtonStrip(int w, int h, const QString& label, QColor base);

// Writes text converted to Big5; lines end in CR LF. Creates the folder.
bool WriteBig5Text(const fs::path& path, std::string_view utf8);
bool WriteBig5Lines(const fs::path& path, const std::vector<std::string>& utf8Lines);

// An INI file held in memory in its order. Open() reads an existing file so
// that several generators can each add their keys to one file (the first
// generator, in name order, creates it). Values are given in UTF-8 and written
// in Big5 with CR LF line ends.
class IniFile {
public:
    static IniFile Open(const fs::path& path);
    void Set(const std::string& section, const std::string& key, const std::string& utf8Value);
    void Set(const std::string& section, const std::string& key, long long value);
    // A section that may hold no keys (its presence is what a reader asks).
    void AddSection(const std::string& section);
    bool Save() const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;  // Big5 values
    };
    fs::path path_;
    std::vector<Section> sections_;
};

// A mono 8-bit WAV tone of hz for ms milliseconds. Creates the folder.
bool WriteTone(const fs::path& path, double hz, int ms);
// A short silent MP3 (MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, mono): frames
// whose side information names no audio data. Creates the folder.
inline constexpr size_t kSilentMp3FrameBytes = 417;
bool WriteSilentMp3(const fs::path& path, int frames = 12);

// The nine game programs and the media folder of each in the installation.
inline constexpr int kGamePrograms[] = {3, 4, 6, 10, 16, 18, 19, 20, 23};
fs::path GameFolder(const fs::path& stage, int game);  // stage/Dunmoral/Game%03d

// Generators write one area of the sample installation into the stage folder.
// They run in the order of their names.
using Generator = std::function<bool(const fs::path& stage)>;
std::map<std::string, Generator>& Generators();

struct Registration {
    Registration(const std::string& name, Generator fn) { Generators()[name] = std::move(fn); }
};

}  // namespace assets
