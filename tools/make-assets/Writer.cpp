/*
 * Turns pictures, labels, settings and tones made in memory into the files a game installation
 * reads. Drawing helpers build QImages on a kTransparent background, which WriteBmp encodes by
 * hand as 24-bit bitmaps. Text takes UTF-8 from the callers and passes through ToBig5 on its way
 * to disk, while IniFile holds values already converted. Sounds are assembled byte by byte, header
 * first. The writers create the target folder themselves and report failure through a bool, so a
 * caller can go on and combine the results.
 */
#include "assets/Writer.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstdint>
#include <fstream>

namespace assets {

// Tries CP950 first, then plain BIG5; if iconv knows neither, the UTF-8 bytes come back unchanged.
// A character with no Big5 form turns into one '?' and the rest of the text is still converted.
std::string ToBig5(std::string_view utf8) {
    iconv_t cd = iconv_open("CP950", "UTF-8");
    if (cd == (iconv_t)-1) cd = iconv_open("BIG5", "UTF-8");
    if (cd == (iconv_t)-1) return std::string(utf8);
    std::string out;
    // A Big5 character takes at most two bytes and a UTF-8 one at least one, so twice the input
    // length is enough room.
    out.resize(utf8.size() * 2 + 4);
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t oLeft = out.size();
    while (inLeft > 0) {
        // iconv moves in, o and both counters past whatever it managed to convert, so after a
        // skipped character the next call resumes right there.
        if (iconv(cd, &in, &inLeft, &o, &oLeft) != (size_t)-1) break;
        // EILSEQ is a character that is invalid or has no Big5 form, EINVAL one cut off at the end
        // of the input. Other errors end the loop and keep what has been converted so far.
        if (errno == EILSEQ || errno == EINVAL) {
            // Skip one UTF-8 character and mark it.
            size_t n = 1;
            // The lead byte gives the length: 0xE4 starts a character of 3 bytes, 0xF0 one of 4. A
            // stray continuation byte such as 0x85 matches none of the tests and is skipped alone.
            unsigned char c = static_cast<unsigned char>(*in);
            if (c >= 0xF0) n = 4;
            else if (c >= 0xE0) n = 3;
            else if (c >= 0xC0) n = 2;
            // A character cut off at the end has fewer bytes than its lead byte promises; without
            // the limit inLeft would wrap around.
            n = std::min(n, inLeft);
            in += n;
            inLeft -= n;
            if (oLeft > 0) {
                *o++ = '?';
                --oLeft;
            }
        } else {
            break;
        }
    }
    iconv_close(cd);
    // oLeft is the unused tail of the buffer, so this cuts the string to the bytes written.
    out.resize(out.size() - oLeft);
    return out;
}

namespace {

// Low byte first, as BMP needs: 0x1234 is stored as 34 12.
void Put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    // An error here is not examined, because opening the file below fails if the folder does not
    // exist.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(f);
}

}  // namespace

// Writes the 14-byte file header, the 40-byte info header and then the pixels, whatever extension
// the path has. A null image is refused before anything is written.
bool WriteBmp(const fs::path& path, const QImage& source) {
    if (source.isNull()) return false;
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    // BMP rows are padded to a multiple of 4 bytes: a width of 9 needs 27 bytes and takes 28, a
    // width of 88 needs 264 and takes no padding.
    const uint32_t rowBytes = (uint32_t(w) * 3 + 3) & ~3u;
    const uint32_t dataSize = rowBytes * uint32_t(h);
    std::string b;
    b.reserve(54 + dataSize);
    b += "BM";
    Put32(b, 54 + dataSize);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, uint32_t(w));
    Put32(b, uint32_t(h));
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, dataSize);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    // The positive height in the header means bottom-up rows, so the last line goes first. Each
    // pixel is stored blue, green, red.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            b.push_back(char(qBlue(line[x])));
            b.push_back(char(qGreen(line[x])));
            b.push_back(char(qRed(line[x])));
        }
        for (uint32_t p = uint32_t(w) * 3; p < rowBytes; ++p) b.push_back(0);
    }
    return WriteFile(path, b);
}

// All cells get the size of the widest and the tallest frame, so a reader can cut the strip by
// equal widths. Smaller frames sit at the top left of their cell with kTransparent around them.
QImage Strip(const std::vector<QImage>& frames) {
    int cw = 0, ch = 0;
    for (const auto& f : frames) {
        cw = std::max(cw, f.width());
        ch = std::max(ch, f.height());
    }
    // An empty list still gives a 1 by 1 picture; a QImage of size 0 would be null and could not
    // be painted or saved.
    QImage out(std::max(1, cw * int(frames.size())), std::max(1, ch), QImage::Format_RGB32);
    out.fill(kTransparent);
    QPainter p(&out);
    for (size_t i = 0; i < frames.size(); ++i) p.drawImage(int(i) * cw, 0, frames[i]);
    return out;
}

QImage TextCells(int w, int h, const std::vector<QString>& labels, QColor colour, int px,
                 int perRow) {
    // perRow of 0 or less puts all labels in one row. The row count rounds up: 13 labels at 5 to a
    // row need (13 + 4) / 5 = 3 rows. With no labels, one blank cell remains when perRow is not
    // given.
    const int n = std::max(1, int(labels.size()));
    const int cols = perRow > 0 ? perRow : n;
    QImage img(w * cols, h * ((n + cols - 1) / cols), QImage::Format_RGB32);
    img.fill(kTransparent);
    QPainter p(&img);
    p.setPen(colour);
    p.setFont(ChineseFont(px, true));
    for (size_t i = 0; i < labels.size(); ++i)
        p.drawText(QRect(int(i % size_t(cols)) * w, int(i / size_t(cols)) * h, w, h),
                   Qt::AlignCenter, labels[i]);
    return img;
}

// A digit's cell index equals its value, and the extra labels follow from cell 10 on.
std::vector<QString> DigitLabels(std::initializer_list<const char*> extra) {
    std::vector<QString> labels;
    for (int d = 0; d < 10; ++d) labels.push_back(QString::number(d));
    for (const char* e : extra) labels.push_back(QString::fromUtf8(e));
    return labels;
}

QImage DigitStrip(int w, int h, QColor colour, std::initializer_list<const char*> extra) {
    return TextCells(w, h, DigitLabels(extra), colour, h - 2);
}

std::string AniText(const std::string& picture, int cellW, int cellH,
                    const std::vector<AniMotion>& motions, AniLayout layout) {
    using LoopLine = AniLayout::LoopLine;
    std::string text = "[Animate]\r\nFile=" + picture + "\r\nCellWidth=" + std::to_string(cellW) +
                       "\r\nCellHeight=" + std::to_string(cellH) + "\r\n";
    for (size_t m = 0; m < motions.size(); ++m) {
        const AniMotion& mo = motions[m];
        if (layout.spaced) text += "\r\n";
        text += "[Motion" + std::to_string(m) + "]\r\n";
        if (!mo.name.empty()) text += "Name=" + mo.name + "\r\n";
        // Always writes Loop=0 as well as Loop=1; WhenLooping writes the line just for motions
        // that loop.
        if (layout.loopLine == LoopLine::Always ||
            (layout.loopLine == LoopLine::WhenLooping && mo.loop))
            text += std::string("Loop=") + (mo.loop ? "1" : "0") + "\r\n";
        text += "Frames=";
        for (size_t i = 0; i < mo.frames.size(); ++i) {
            if (i) text += ',';
            text += std::to_string(mo.frames[i]);
        }
        text += "\r\nDelay=" + std::to_string(mo.delay) + "\r\n";
    }
    return text;
}

// The picture takes the description's name with .bmp and lies beside it. It is written first, and
// if that fails the description is not written.
bool WriteAni(const fs::path& file, const QImage& sheet, int cellW, int cellH,
              const std::vector<AniMotion>& motions, AniLayout layout) {
    const std::string picture = file.stem().string() + ".bmp";
    return WriteBmp(file.parent_path() / picture, sheet) &&
           WriteBig5Text(file, AniText(picture, cellW, cellH, motions, layout));
}

// Antialiasing is off because edge pixels blended with the background would no longer equal
// kTransparent and would show as a fringe. setPixelSize needs a value above 0, hence the lower
// limit.
QFont ChineseFont(int px, bool bold) {
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(std::max(1, px));
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QImage LabelledBox(int w, int h, QColor fill, const QString& label, QColor text, bool rounded) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    // With rounded corners the background starts as kTransparent so that the corners stay clear; a
    // square box is filled entirely and gets a darker border instead.
    img.fill(rounded ? kTransparent : fill);
    QPainter p(&img);
    // No antialiasing: blended edge pixels would not be pure green.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    if (rounded) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        const int r = std::min(w, h) / 4;
        p.drawRoundedRect(QRect(0, 0, w - 1, h - 1), r, r);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(fill.darker(160), 2));
    if (!rounded) p.drawRect(QRect(1, 1, w - 2, h - 2));
    if (!label.isEmpty()) {
        p.setPen(text);
        // Half the box height, held between 8 and 28 px: a button 42 high gets 21, a box 90 high
        // gets 28.
        p.setFont(ChineseFont(std::clamp(h / 2, 8, 28), true));
        p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, label);
    }
    return img;
}

// Three looks side by side in a fixed order: the base colour, a lighter one with yellow text, a
// darker one. The picture is therefore three times w wide.
QImage ButtonStrip(int w, int h, const QString& label, QColor base) {
    return Strip({LabelledBox(w, h, base, label, Qt::white, true),
                  LabelledBox(w, h, base.lighter(140), label, Qt::yellow, true),
                  LabelledBox(w, h, base.darker(150), label, Qt::white, true)});
}

bool WriteBig5Text(const fs::path& path, std::string_view utf8) {
    return WriteFile(path, ToBig5(utf8));
}

bool WriteBig5Lines(const fs::path& path, const std::vector<std::string>& utf8Lines) {
    std::string all;
    for (const auto& l : utf8Lines) {
        all += l;
        all += "\r\n";
    }
    return WriteBig5Text(path, all);
}

namespace {
// Removing the trailing '\r' matters because files are read in binary, where getline leaves it on
// each CRLF line.
std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}
// The sizes are compared first because std::equal gets no end for b. The casts keep Big5 bytes
// from 0x80 up out of tolower as negative values, which would be undefined.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// A file that cannot be opened gives an empty IniFile that still knows its path, so Save can
// create it. Values stay as the bytes found in the file, without conversion.
IniFile IniFile::Open(const fs::path& path) {
    IniFile ini;
    ini.path_ = path;
    std::ifstream f(path, std::ios::binary);
    std::string line;
    while (f && std::getline(f, line)) {
        line = Trim(line);
        // Blank lines and ';' comments are not stored, so a later Save writes the file without
        // them.
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            ini.sections_.push_back({line.substr(1, line.size() - 2), {}});
        } else if (auto eq = line.find('='); eq != std::string::npos && !ini.sections_.empty()) {
            // Splits at the first '=', so a value may contain more of them. Big5 trail bytes start
            // at 0x40, above '=' (0x3D), so the split cannot fall inside a character. Keys ahead
            // of the first section are dropped.
            ini.sections_.back().keys.emplace_back(Trim(line.substr(0, eq)), line.substr(eq + 1));
        }
    }
    return ini;
}

void IniFile::AddSection(const std::string& section) {
    const auto s = std::find_if(sections_.begin(), sections_.end(),
                                [&](const Section& x) { return SameName(x.name, section); });
    if (s == sections_.end()) sections_.push_back({section, {}});
}

void IniFile::Set(const std::string& section, const std::string& key,
                  const std::string& utf8Value) {
    // Makes sure the section exists, so the search below finds one and s can be used without a
    // check.
    AddSection(section);
    auto s = std::find_if(sections_.begin(), sections_.end(),
                          [&](const Section& x) { return SameName(x.name, section); });
    const std::string value = ToBig5(utf8Value);
    for (auto& kv : s->keys) {
        // An existing key keeps its spelling and its place in the file; only the value changes.
        // Setting "top" where the file has "Top" therefore adds no second key.
        if (SameName(kv.first, key)) {
            kv.second = value;
            return;
        }
    }
    s->keys.emplace_back(key, value);
}

void IniFile::Set(const std::string& section, const std::string& key, long long value) {
    Set(section, key, std::to_string(value));
}

bool IniFile::Save() const {
    std::string out;
    for (const auto& s : sections_) {
        out += "[" + s.name + "]\r\n";
        for (const auto& kv : s.keys) out += kv.first + "=" + kv.second + "\r\n";
        out += "\r\n";
    }
    // The values are Big5 already, so they go out as raw bytes; WriteBig5Text would convert them a
    // second time and garble them.
    return WriteFile(path_, out);
}

std::map<std::string, Generator>& Generators() {
    // Built on the first call, so objects initialised before main can register themselves
    // regardless of which source file initialises first.
    static std::map<std::string, Generator> all;
    return all;
}

}  // namespace assets

namespace assets {

namespace {

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& d) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
    return bool(out);
}

}  // namespace

bool WriteTone(const fs::path& path, double hz, int ms) {
    // The sample count rounds down: 150 ms at 11025 Hz gives 1653 samples.
    const int rate = 11025, n = rate * ms / 1000;
    std::vector<uint8_t> d;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) d.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        d.push_back(uint8_t(v));
        d.push_back(uint8_t(v >> 8));
    };
    d.insert(d.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36, plus the samples.
    u32(36 + uint32_t(n));
    d.insert(d.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Uncompressed PCM, one channel, 8 bits. With one byte a sample the byte rate equals the
    // sample rate and the block size is 1.
    u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
    d.insert(d.end(), {'d', 'a', 't', 'a'});
    u32(uint32_t(n));
    // 8-bit WAV samples are unsigned with silence at 128, so the wave swings between 68 and 188.
    for (int i = 0; i < n; ++i) d.push_back(uint8_t(128 + 60 * std::sin(2 * M_PI * hz * i / rate)));
    return WriteBytes(path, d);
}

bool WriteSilentMp3(const fs::path& path, int frames) {
    // Sync, MPEG-1 Layer III without CRC; 128 kbit/s at 44.1 kHz, no padding;
    // mono. 144 * 128000 / 44100 = 417 bytes a frame. The zero side
    // information gives every granule no bits: silence.
    const uint8_t header[4] = {0xFF, 0xFB, 0x90, 0xC0};
    std::vector<uint8_t> d;
    for (int f = 0; f < frames; ++f) {
        d.insert(d.end(), header, header + 4);
        // The size includes the 4 header bytes. It must match the length the header implies,
        // because a decoder looks for the next sync exactly there.
        d.resize(d.size() + kSilentMp3FrameBytes - 4, 0);
    }
    return WriteBytes(path, d);
}

// Builds the path without creating it: game 20 gives a folder named Game020. The 16 characters
// hold "Game", any int and the terminator.
fs::path GameFolder(const fs::path& stage, int game) {
    char name[16];
    std::snprintf(name, sizeof name, "Game%03d", game);
    return stage / "Dunmoral" / name;
}

}  // namespace assets
