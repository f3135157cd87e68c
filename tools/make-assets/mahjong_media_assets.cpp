// The mahjong game's pictures, animations, characters, voices and sounds in
// Dunmoral/Game023: the tile body sheet and the face sheets (readable by
// suit colour and rank), the table, panels, buttons, digit strips, ".ani"
// files with the motion names the game selects, eight characters with their
// second layers, voice files with their clip tables, and the sounds.
#include <QPainter>
#include <QTransform>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/Writer.h"

namespace {

using assets::fs::path;

// A short local name for the transparency key. Pictures here carry no alpha channel, so a pixel
// left in this exact colour is what stands for "nothing drawn".
const QColor kGreen = assets::kTransparent;
const QColor kIvory(250, 244, 222), kBack(24, 120, 70), kBack2(40, 90, 150), kEdge(60, 50, 40);

// Format_RGB32 has no usable alpha, so each cell starts as solid key colour and drawing covers the
// parts that should show. Blended edges would leave tints that no longer equal the key.
QImage Clear(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kGreen);
    return img;
}

// Literals must reach this as UTF-8. The resulting QString counts characters instead of bytes,
// which Card relies on when it divides its width by the label's length.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// ---- tile faces ----

// 0-26 suited (characters red, dots blue, bamboo green), 27-33 the honours,
// 34-41 the flowers.
QColor SuitColour(int t) {
    // The tests run in rising order, so each needs just an upper bound: tile 13 fails t < 9 and
    // passes t < 18, giving blue.
    if (t < 9) return QColor(200, 20, 20);
    if (t < 18) return QColor(20, 60, 200);
    if (t < 27) return QColor(0, 130, 40);
    if (t == 27) return QColor(200, 20, 20);  // 中
    if (t == 28) return QColor(0, 130, 40);   // 發
    // 27 and 28 have already returned, so this covers 29-33: the white dragon and the four winds
    // share the dark ink.
    if (t < 34) return QColor(20, 20, 20);
    return QColor(150, 40, 160);
}
// t must lie in 0-41, since the two tables are indexed without a check. Tile 13 gives 13 % 9 + 1 =
// 5, and FaceSuit gives suits[13 / 9] = suits[1], so it reads as five of dots.
QString FaceRank(int t) {
    // The winds are 30 (east), 32 (south), 31 (west), 33 (north).
    static const char* honours[] = {"中", "發", "白", "東", "西", "南", "北"};
    static const char* flowers[] = {"春", "夏", "秋", "冬", "梅", "蘭", "竹", "菊"};
    if (t < 27) return QString::number(t % 9 + 1);
    if (t < 34) return U(honours[t - 27]);
    return U(flowers[t - 34]);
}
// Honours return an empty string on purpose: DrawFace takes that as the sign to centre one large
// glyph and skip the second text.
QString FaceSuit(int t) {
    static const char* suits[] = {"萬", "筒", "條"};
    if (t < 27) return U(suits[t / 9]);
    return t < 34 ? QString() : U("花");
}

// One face in rect r: the rank large in the suit's colour, the suit below.
void DrawFace(QPainter& p, const QRect& r, int t) {
    p.fillRect(r, kIvory);
    p.setPen(QColor(170, 160, 130));
    // A one-pixel outline paints one row and column beyond the rectangle's size, so it is shrunk
    // by one to stay inside the cell and off its neighbour.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(SuitColour(t));
    const QString suit = FaceSuit(t);
    // The rank takes 60% of the height when a suit must fit too and 70% when it stands alone; the
    // next line caps it at 70% of the width. A 14 x 19 settlement face gets min(11, 9) = 9.
    const int big = std::max(6, (suit.isEmpty() ? r.height() * 7 / 10 : r.height() * 6 / 10));
    p.setFont(assets::ChineseFont(std::min(big, r.width() * 7 / 10), true));
    if (suit.isEmpty()) {
        p.drawText(r, Qt::AlignCenter, FaceRank(t));
        return;
    }
    // The shape of the rectangle picks the layout. The 52 x 35 faces go side by side, while the
    // sheets that are rotated later arrive here as 36 x 52 and so use the upright layout.
    const bool wide = r.width() > r.height();
    if (wide) {
        // A lying face: rank and suit side by side.
        p.drawText(QRect(r.x(), r.y(), r.width() * 55 / 100, r.height()), Qt::AlignCenter,
                   FaceRank(t));
        // The suit's box starts at 50% of the width although the rank's runs to 55%. The small
        // overlap gives both glyphs room, as each is centred and smaller than its box.
        p.setFont(assets::ChineseFont(std::max(6, r.height() * 45 / 100)));
        p.drawText(QRect(r.x() + r.width() * 50 / 100, r.y(), r.width() * 50 / 100, r.height()),
                   Qt::AlignCenter, suit);
        return;
    }
    // In an upright 40 x 52 face the rank is centred in the top 30 rows and the suit in the 23
    // rows from 28 on, so the boxes overlap slightly here too.
    p.drawText(QRect(r.x(), r.y(), r.width(), r.height() * 58 / 100), Qt::AlignCenter, FaceRank(t));
    p.setFont(assets::ChineseFont(std::max(6, r.height() * 32 / 100)));
    p.drawText(QRect(r.x(), r.y() + r.height() * 55 / 100, r.width(), r.height() * 45 / 100),
               Qt::AlignCenter, suit);
}

// A face sheet of cells w x h, `perRow` a row; cell c holds face c % 42 of
// set c / 42 up to `cells`; a set above 3 is the mirror of set - 3.
QImage FaceSheet(int w, int h, int perRow, int cells, int rotate = 0) {
    // Rounds up so that a part-filled last row still gets space: 42 cells at 14 a row give 3 rows,
    // and 294 at 42 a row give 7, one row per set.
    const int rows = (cells + perRow - 1) / perRow;
    QImage img = Clear(w * perRow, h * rows);
    QPainter p(&img);
    for (int c = 0; c < cells; ++c) {
        const int set = c / 42, t = c % 42;
        const QRect cell((c % perRow) * w, (c / perRow) * h, w, h);
        // Faces seen from further round lean a little.
        const int inset = std::min(3, set % 4);
        // Width and height are swapped before a quarter turn so that the turned face is w x h
        // again. For 52 x 36 cells the face is drawn upright on a 36 x 52 canvas.
        QImage face = Clear(rotate ? h : w, rotate ? w : h);
        {
            // The painter lives in its own block because it must finish with the image before the
            // lines below replace that image with a turned or mirrored one.
            QPainter fp(&face);
            DrawFace(fp, face.rect().adjusted(inset, 0, -inset, 0), t);
        }
        // A quarter turn moves whole pixels without blending, so the key colour left at the inset
        // sides stays exact. Other angles would neither fit the cell nor keep that property.
        if (rotate) face = face.transformed(QTransform().rotate(rotate));
        if (set > 3) face = face.mirrored(true, false);
        p.drawImage(cell.topLeft(), face);
    }
    return img;
}

// The body sheet: 11 columns x 5 rows of 64 x 64. Rows: face down, face
// down in the wall's other look, face up, standing front, standing back.
QImage BodySheet() {
    constexpr int kCell = 64;
    QImage img = Clear(kCell * 11, kCell * 5);
    QPainter p(&img);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 11; ++col) {
            const QPoint o(col * kCell, row * kCell);
            // Integer division rounds toward zero, so columns 0-10 give -3, -2, -2, -1, -1, 0, 0,
            // 0, 1, 1, 2: three upright columns in the middle, with the lean growing outward.
            const int lean = (col - 6) / 2;  // the columns lean with the view
            if (row < 3) {
                // A lean to the right shifts the left side and keeps the right one: column 10 has
                // x 4 and width 58, ending at 61. A lean to the left moves both: column 1 runs
                // from 0 to 57.
                const QRect top(o.x() + 2 + lean, o.y() + 2, 60 - std::abs(lean), 39);
                const QRect edge(o.x() + 2, o.y() + 41, 60, 7);
                // The edge shows the colour of the tile's hidden side, so a face-up tile has an
                // ivory top and a green edge, and a face-down tile the reverse.
                p.fillRect(edge, row == 2 ? kBack : kIvory);
                p.fillRect(top, row == 2 ? kIvory : row == 0 ? kBack : kBack2);
                p.setPen(kEdge);
                // The outline covers 60 x 46 pixels, the 39 rows of the top plus the 7 of the
                // edge. It does not follow the lean, so the tile's footprint is the same in each
                // column.
                p.drawRect(QRect(o.x() + 2, o.y() + 2, 59, 45));
            } else {
                // The front starts at row 8, directly under the six-row cap at 2-7, and ends at
                // row 61. Its 44 x 54 area leaves a small ivory margin round a 40 x 52 face.
                const QRect front(o.x() + 10, o.y() + 8, 44, 54);
                p.fillRect(QRect(o.x() + 10, o.y() + 2, 44, 6), row == 3 ? kBack : kIvory);
                p.fillRect(front, row == 3 ? kIvory : kBack);
                p.setPen(kEdge);
                p.drawRect(QRect(o.x() + 10, o.y() + 2, 43, 59));
            }
        }
    return img;
}

// The settlement tiles: 14 x 4 cells of 14 x 19, faces 0-41, face down 42.
QImage ScoreSheet() {
    constexpr int kW = 14, kH = 19;
    // The 42 faces fill three of the four rows. Cell 42 is therefore the first of the last row, at
    // y = 3 * 19 = 57, and the 13 cells after it keep the key colour.
    QImage full = Clear(kW * 14, kH * 4);
    QPainter p(&full);
    p.drawImage(0, 0, FaceSheet(kW, kH, 14, 42));
    p.fillRect(QRect(0, 3 * kH, kW, kH), kBack);
    return full;
}

// ---- animations ----

using assets::AniMotion;

// The picture (cells row by row, at most perRow a row) and the ".ani" text.
bool WriteAni(const path& dir, const std::string& file, const std::vector<QImage>& cells,
              const std::vector<AniMotion>& motions, int perRow = 8) {
    // The first cell sets the size for the whole sheet, so an empty list has nothing to measure
    // and counts as a failure. Later cells must match that size or they would overlap or leave
    // gaps.
    if (cells.empty()) return false;
    const int w = cells[0].width(), h = cells[0].height();
    // A list shorter than perRow narrows the sheet instead of padding it. Twenty cells at 10 a row
    // make 10 x 2, and frame numbers in the motions count along the rows, so frame 13 is column 3
    // of row 1.
    const int n = int(cells.size()), cols = std::min(n, perRow), rows = (n + perRow - 1) / perRow;
    QImage sheet = Clear(w * cols, h * rows);
    {
        QPainter p(&sheet);
        for (int i = 0; i < n; ++i)
            p.drawImage((i % perRow) * w, (i / perRow) * h, cells[size_t(i)]);
    }
    // Names may come with backslashes, as in "Character\Male00.ani". They become forward slashes,
    // which the filesystem path takes as separators on other platforms as well as on Windows.
    std::string sub = file;
    for (char& c : sub)
        if (c == '\\') c = '/';
    return assets::WriteAni(dir / sub, sheet, w, h, motions,
                            {true, assets::AniLayout::LoopLine::WhenLooping});
}

// Gives consecutive frame numbers, with the second argument a count and not an end: Range(10, 10)
// is 10 to 19. A count of zero gives an empty list.
std::vector<int> Range(int from, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(from + i);
    return v;
}

// A cell with a label on a coloured shape; frame k shifts the shade.
QImage Card(int w, int h, QColor fill, const QString& label, int k = 0, bool round = true) {
    QImage img = Clear(w, h);
    QPainter p(&img);
    // Smoothing would mix the rounded corners with the key colour and leave a fringe that is no
    // longer transparent.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The shade cycles through 100, 112 and 124 percent, so frames 0 and 3 look alike. Calls with
    // k = 0 keep the given colour unchanged.
    p.setBrush(fill.lighter(100 + 12 * (k % 3)));
    p.setPen(QPen(Qt::white, 2));
    if (round)
        p.drawRoundedRect(QRect(1, 1, w - 3, h - 3), 8, 8);
    else
        p.drawRect(QRect(1, 1, w - 3, h - 3));
    p.setPen(Qt::white);
    // The text takes half the height unless the label is too long for the width. On a 76 x 76 head
    // two characters get 38, but three get 76 / 3 = 25. The inner max(1, ...) prevents a division
    // by zero for empty labels.
    p.setFont(assets::ChineseFont(std::max(8, std::min(h / 2, w / std::max(1, int(label.size())))),
                                  true));
    p.drawText(img.rect(), Qt::AlignCenter, label);
    return img;
}

// A full-screen picture, transparent but for a framed box with a title.
QImage Dialog(QRect box, QColor fill, const QString& title) {
    QImage img = Clear(800, 600);
    QPainter p(&img);
    p.fillRect(box, fill);
    p.setPen(QPen(QColor(230, 200, 90), 3));
    // With a pen three pixels wide, the outline's centre must sit one pixel in from each side;
    // these offsets make the frame end exactly on the box's own border.
    p.drawRect(box.adjusted(1, 1, -2, -2));
    p.setPen(Qt::white);
    p.setFont(assets::ChineseFont(18, true));
    // The title takes a 26-pixel band at the top, so callers that add text must start more than 32
    // pixels below the box's top. An empty title leaves the band blank.
    p.drawText(QRect(box.x(), box.y() + 6, box.width(), 26), Qt::AlignCenter, title);
    return img;
}

// The eight characters: a figure per motion, two frames each, shared by the
// three positions (motion names L, F, R + two digits).
const char* kMotionLabels[8] = {"待機", "想", "看", "喝", "笑", "叫", "結果", "氣"};
// number is expected in 0-3. It sets the two digits in the file names and one channel of the body
// colour, and for a male the formula would pass 255 from number 5 on.
bool WriteCharacter(const path& dir, bool male, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", male ? "Male" : "Female", number);
    const QColor body =
        male ? QColor(40 + 50 * number, 70, 160) : QColor(190, 60 + 40 * number, 120);
    std::vector<QImage> cells, layer;
    // Cells are stored motion by motion, so frame k of motion m is cell 2 * m + k. The frame lists
    // built below depend on this order.
    for (int m = 0; m < 8; ++m)
        for (int k = 0; k < 2; ++k) {
            QImage img = Clear(90, 120);
            QPainter p(&img);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 205, 170));
            p.drawEllipse(QRect(27, 6 + k * 2, 36, 36));  // head
            p.setBrush(body);
            p.drawRoundedRect(QRect(12, 44, 66, 74), 14, 14);
            p.setPen(Qt::white);
            p.setFont(assets::ChineseFont(12, true));
            p.drawText(QRect(0, 52, 90, 18), Qt::AlignCenter, QString::fromLatin1(name));
            p.setFont(assets::ChineseFont(16, true));
            p.drawText(QRect(0, 74, 90, 24), Qt::AlignCenter, U(kMotionLabels[m]));
            // The list takes the picture as it is at this moment, so all drawing for the cell has
            // to come before this call.
            cells.push_back(img);
        }
    for (int k = 0; k < 2; ++k) {
        // The second layer: the hands over the table's edge.
        QImage img = Clear(90, 120);
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 205, 170));
        p.drawEllipse(QRect(8, 96 - k * 4, 22, 16));
        p.drawEllipse(QRect(60, 96 - k * 4, 22, 16));
        layer.push_back(img);
    }
    // Body and second layer get the same 24 names, the same frame count and the same delays, so
    // the two stay in step when played together. A change to one list needs the same change in the
    // other.
    std::vector<AniMotion> motions, layerMotions;
    for (const char* prefix : {"L", "F", "R"})
        for (int m = 1; m <= 8; ++m) {
            char mn[16];
            std::snprintf(mn, sizeof mn, "%s%02d", prefix, m);
            // The first three motions, waiting, thinking and looking, run at the slower delay of
            // 20. "F04" is motion 4: body cells 6, 7, 6 with the drinking label at delay 12, and
            // layer cells 0, 1, 0. The prefix changes just the name, as all positions share the
            // cells.
            const bool idle = m <= 3;
            motions.push_back(
                {mn, {2 * (m - 1), 2 * (m - 1) + 1, 2 * (m - 1)}, idle ? 20 : 12, false});
            layerMotions.push_back({mn, {0, 1, 0}, idle ? 20 : 12, false});
        }
    const std::string base = std::string("Character\\") + name;
    // The second layer is written only if the body succeeded. The voice file below is tried either
    // way, because &= evaluates its right side regardless.
    bool ok = WriteAni(dir, base + ".ani", cells, motions) &&
              WriteAni(dir, base + "_1.ani", layer, layerMotions);
    ok &= assets::WriteSilentMp3(dir / "Character" / (std::string(name) + ".mp3"), 24);
    // The clip table of the voice: 44 pairs of seconds.
    std::string clips = "; ";
    clips += name;
    clips +=
        ": chow, pong, kong, ready, win, flower, three reactions, 34 tile names, self-draw\r\n";
    // The line's position identifies the clip: 0-4 the calls, 5 the flower, 6-8 the reactions,
    // 9-42 the 34 tile names and 43 the self-draw. Adding or removing one shifts all that follow.
    for (int i = 0; i < 44; ++i) {
        // By default clips start 1.2 seconds apart and last 0.85, so clip 1 runs from 1.298 to
        // 2.148. The exceptions below replace both ends for certain characters.
        double from = 0.098 + 1.2 * i, to = from + 0.85;
        if (!male && number == 0) {
            // The comma operator joins both assignments into one statement, so the if governs the
            // two of them; a semicolon there would set the end for each clip of this character.
            if (i == 0) from = 0.098, to = 1.447;
            if (i == 9) from = 20.180, to = 20.900;
            if (i == 43) from = 51.274, to = 54.587;
        }
        if (male && number == 3 && i == 43) from = 38.334, to = 38.838;
        char line[48];
        std::snprintf(line, sizeof line, "%.3f %.3f\r\n", from, to);
        clips += line;
    }
    // The clip table comes last and is written only when both animations and the voice file
    // succeeded.
    return ok && assets::WriteBig5Text(dir / "Character" / (std::string(name) + ".clp"), clips);
}

// Motions named by the three position prefixes and a suffix.
std::vector<AniMotion> ByPosition(const std::vector<std::string>& suffixes, int cellsEach,
                                  int delay, bool loop = false) {
    // The cell counter runs on across suffixes and prefixes, so the picture must hold all of L,
    // then F, then R. With one suffix and 4 cells each, L01 is 0-3, F01 4-7 and R01 8-11, and the
    // caller must supply all 12.
    std::vector<AniMotion> out;
    int cell = 0;
    for (const char* prefix : {"L", "F", "R"}) {
        for (const std::string& s : suffixes) {
            out.push_back({prefix + s, Range(cell, cellsEach), delay, loop});
            cell += cellsEach;
        }
    }
    return out;
}

// Results gather in ok with &=, which does not short-circuit, so one failed file does not stop the
// later ones from being tried. The final value is false if a write failed.
bool WriteMedia(const path& stage) {
    const path dir = assets::GameFolder(stage, 23);
    bool ok = true;
    // Captures by reference, so each call through this helper, or through button and strip which
    // use it, also updates the shared ok.
    auto bmp = [&](const char* name, const QImage& img) {
        ok &= assets::WriteBmp(dir / name, img);
    };
    auto button = [&](const char* name, int w, int h, const char* label, QColor c) {
        bmp(name, assets::ButtonStrip(w, h, U(label), c));
    };
    auto strip = [&](const char* name, int w, int h, QColor c, std::vector<const char*> labels,
                     bool round = true) {
        std::vector<QImage> cells;
        // The index doubles as the shade number, so neighbouring cells differ slightly in
        // brightness even where their labels are equal.
        for (size_t i = 0; i < labels.size(); ++i)
            cells.push_back(Card(w, h, c, U(labels[i]), int(i), round));
        bmp(name, assets::Strip(cells));
    };

    // Tiles.
    bmp("Pawn.src", BodySheet());
    // Seven sets of 42 faces with 42 to a row put each set on a row of its own, so the row number
    // is the set and the column is the tile.
    bmp("PawnFace2.src", FaceSheet(52, 35, 42, 7 * 42));
    // The left and right seats use lying faces, one turned clockwise and the other
    // counter-clockwise, so that their tops point opposite ways.
    bmp("PawnFaceL.src", FaceSheet(52, 36, 14, 42, 90));
    bmp("PawnFaceR.src", FaceSheet(52, 36, 14, 42, -90));
    bmp("PawnFace.src", FaceSheet(40, 52, 14, 42));
    bmp("ScorePawn.src", ScoreSheet());
    bmp("ScorePawnL.src", ScoreSheet());
    bmp("ScorePawnR.src", ScoreSheet());

    // The room and the table: the felt leaves the room round it to the
    // characters, who stand behind the table.
    for (int n = 0; n < 2; ++n) {
        // The room fills the whole screen and uses no key colour. The table drawn next does keep
        // it, so the room and the figures show round the table.
        QImage room(800, 600, QImage::Format_RGB32);
        room.fill(n == 0 ? QColor(70, 40, 30) : QColor(30, 40, 70));
        {
            QPainter p(&room);
            p.setPen(QColor(110, 70, 50));
            for (int x = 0; x < 800; x += 40) p.drawLine(x, 0, x, 600);
        }
        bmp(("BackGround_" + std::to_string(n) + ".src").c_str(), room);
        QImage table = Clear(800, 600);
        {
            QPainter p(&table);
            p.setBrush(QColor(90, 55, 30));
            p.setPen(Qt::NoPen);
            // The wooden rim reaches 14 pixels past the felt on each side. The rail at y 492 is
            // painted last on purpose, covering the lowest four rows of the felt and the rim
            // beneath them.
            p.drawRoundedRect(QRect(96, 90, 608, 420), 30, 30);
            p.setBrush(n == 0 ? QColor(20, 110, 60) : QColor(20, 80, 120));
            p.drawRoundedRect(QRect(110, 104, 580, 392), 24, 24);
            p.fillRect(QRect(0, 492, 800, 108), QColor(60, 40, 25));
        }
        bmp(("Table_" + std::to_string(n) + ".src").c_str(), table);
    }

    // Seat panels.
    bmp("AI.src", Card(28, 14, QColor(200, 60, 0), "AI", 0, false));
    for (int male = 0; male < 2; ++male) {
        // Score heads: four characters x (plain, winner, loser), 76 x 76.
        std::vector<QImage> heads;
        // Three looks per character in sequence, so a head is cell c * 3 + look: the loser's look
        // of character 2 is cell 8.
        for (int c = 0; c < 4; ++c)
            for (int look = 0; look < 3; ++look) {
                const QColor base = male ? QColor(50, 80, 170) : QColor(190, 70, 130);
                const char* tag[] = {"", "勝", "負"};
                heads.push_back(Card(76, 76,
                                     look == 1   ? QColor(200, 150, 0)
                                     : look == 2 ? QColor(90, 90, 90)
                                                 : base,
                                     U(male ? "男" : "女") + QString::number(c) + U(tag[look]), 0));
            }
        bmp(("ScoreHead_" + std::to_string(male) + ".src").c_str(), assets::Strip(heads));
    }
    // These cells run east, south, west, north, unlike the tile numbering in FaceRank, where west
    // (31) comes before south (32). An index for one cannot be used for the other.
    strip("Seat.src", 40, 20, QColor(120, 40, 40), {"東", "南", "西", "北"}, false);
    strip("ChunMark.src", 24, 24, QColor(200, 30, 30), {"莊", "莊", "莊", "莊"});
    strip("Round.src", 32, 32, QColor(150, 100, 20), {"東", "南", "西", "北"});
    {
        QImage panel = Clear(124, 54);
        // Filling the whole picture removes the key colour and makes the panel opaque. The frame
        // after it has the same size but paints just the outline, so a panel can show through it.
        panel.fill(QColor(30, 30, 60));
        bmp("Panel.src", panel);
        QImage block = Clear(124, 54);
        QPainter p(&block);
        p.setPen(QPen(QColor(220, 190, 90), 2));
        p.drawRect(1, 1, 121, 51);
        bmp("PanelBlock.src", block);
    }
    bmp("ContinueChun.src", Card(60, 20, QColor(160, 30, 30), U("連莊"), 0, false));

    // Seat draw, timer, dice.
    bmp("SelectPanel.src", assets::LabelledBox(320, 240, QColor(60, 30, 20), U("抓位")));
    bmp("TimePanel.src", Card(70, 40, QColor(30, 30, 30), U(""), 0));
    bmp("SelectTime.src", assets::DigitStrip(16, 24, QColor(255, 220, 60)));
    for (int d = 0; d < 3; ++d) {
        std::vector<QImage> faces;
        // Value v is cell v - 1. One and four are red, as is customary on Chinese dice.
        for (int v = 1; v <= 6; ++v) {
            QImage f = Clear(28, 28);
            QPainter p(&f);
            p.fillRect(QRect(1, 1, 26, 26), Qt::white);
            p.setPen(QColor(40, 40, 40));
            p.drawRect(QRect(1, 1, 25, 25));
            p.setPen(v == 1 || v == 4 ? Qt::red : Qt::black);
            p.setFont(assets::ChineseFont(18, true));
            p.drawText(f.rect(), Qt::AlignCenter, QString::number(v));
            faces.push_back(f);
        }
        bmp(("Dice_" + std::to_string(d) + ".src").c_str(), assets::Strip(faces));
    }
    {
        // Without alpha the shadow cannot darken what lies under it, so it is an ellipse in a
        // solid dark green, with the key colour round it.
        QImage shadow = Clear(120, 70);
        QPainter p(&shadow);
        p.setBrush(QColor(10, 60, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(shadow.rect().adjusted(2, 2, -2, -2));
        bmp("DiceBottom.src", shadow);
    }
    {
        // The dice cup shaking over the table centre (drawn from (-3, -140)).
        std::vector<QImage> cells;
        // The cup jumps 6 pixels either side and drops 4 in the last two cells, while its label
        // stays put. Its middle is near (408, 420) in the picture, which the drawing offset brings
        // to about (405, 280) on screen.
        for (int k = 0; k < 4; ++k) {
            QImage c = Clear(470, 470);
            QPainter p(&c);
            p.setBrush(QColor(150, 30, 30));
            p.setPen(QPen(QColor(240, 200, 80), 3));
            p.drawRoundedRect(QRect(353 + (k % 2 ? 6 : -6), 380 + (k / 2) * 4, 110, 80), 20, 20);
            p.setPen(Qt::white);
            p.setFont(assets::ChineseFont(20, true));
            p.drawText(QRect(353, 395, 110, 40), Qt::AlignCenter, U("骰"));
            cells.push_back(c);
        }
        // Four pictures serve 60 frames: the list repeats 0, 1, 2, 3 fifteen times, so the long
        // roll needs no extra cells and ends by itself, since the motion does not loop.
        std::vector<int> frames;
        for (int i = 0; i < 60; ++i) frames.push_back(i % 4);
        ok &= WriteAni(dir, "DiceBox.ani", cells, {{"Roll", frames, 1, false}}, 4);
    }

    // Buttons.
    const char* options[] = {"吃", "碰", "槓", "聽", "胡", "過"};
    // The index gives the file name, so the order of options fixes which call each button shows:
    // Button04 is the win, the one in red.
    for (int i = 0; i < 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Button%02d.src", i);
        button(name, 60, 28, options[i], i == 4 ? QColor(200, 40, 40) : QColor(40, 90, 170));
    }
    button("Button_Yes.src", 80, 30, "繼續", QColor(30, 130, 60));
    button("Button_No.src", 80, 30, "離開", QColor(150, 40, 40));
    button("Button_AIYes.src", 72, 26, "自動", QColor(90, 60, 150));
    button("Button_AINo.src", 72, 26, "取消自動", QColor(150, 60, 90));
    button("Button_SoundOn.src", 72, 26, "聲音:開", QColor(60, 110, 110));
    button("Button_SoundOff.src", 72, 26, "聲音:關", QColor(90, 90, 90));
    button("Button_UP.src", 28, 20, "上", QColor(80, 80, 120));
    button("Button_DW.src", 28, 20, "下", QColor(80, 80, 120));
    button("Alert_Yes.src", 80, 30, "確定", QColor(150, 40, 40));
    button("Alert_No.src", 80, 30, "取消", QColor(40, 90, 170));
    bmp("ButtonPanel.src", assets::LabelledBox(396, 40, QColor(40, 30, 20), U("")));

    // Settlement board: its rows hold heads from x 382, texts at 532 and the
    // hands from 468; the score list on the left.
    {
        QImage board = Dialog(QRect(140, 96, 656, 372), QColor(30, 25, 50), U(""));
        QPainter p(&board);
        p.setPen(QColor(120, 110, 160));
        // The dividers fall at y 207, 295 and 383, splitting the board into four rows 88 pixels
        // apart. They start just right of the vertical line at 372 that sets off the score list.
        for (int r = 1; r < 4; ++r) p.drawLine(376, 119 + 88 * r, 790, 119 + 88 * r);
        p.drawLine(372, 100, 372, 464);
        bmp("Score.src", board);
    }
    bmp("PassScore.src", Dialog(QRect(250, 250, 300, 80), QColor(40, 40, 60), U("計算分數中...")));
    strip("Mark.src", 22, 22, QColor(160, 120, 0), {"+", "-"});
    bmp("UserNumber_0.src", assets::DigitStrip(14, 20, QColor(255, 210, 40)));
    bmp("UserNumber_1.src", assets::DigitStrip(14, 20, QColor(120, 200, 255)));
    {
        static const char* items[37] = {
            "莊家",   "連莊",     "門清",     "自摸",     "不求人", "平胡",   "全求人",   "搶槓",
            "花牌",   "槓上開花", "海底撈月", "河底撈魚", "三暗刻", "四暗刻", "五暗刻",   "碰碰胡",
            "混一色", "清一色",   "字一色",   "小三元",   "大三元", "小四喜", "大四喜",   "東風",
            "南風",   "西風",     "北風",     "紅中",     "青發",   "白板",   "八仙過海", "七搶一",
            "天胡",   "地胡",     "人胡",     "天聽",     "地聽"};
        // Cell n x 2 for items 0-17, (n - 18) x 2 + 1 for 18-35, 36 for 36.
        std::vector<QImage> cells(37);
        // Items 0-17 take the even cells and 18-35 the odd ones, so each cell is filled once: item
        // 17 goes to cell 34, item 18 to cell 1 and item 35 to cell 35. The table above must keep
        // its order for this to hold.
        for (int n = 0; n < 37; ++n) {
            const int cell = n < 18 ? n * 2 : n < 36 ? (n - 18) * 2 + 1 : 36;
            cells[size_t(cell)] = Card(102, 22, QColor(60, 50, 90), U(items[n]), 0, false);
        }
        // The cells are stacked in a single column, so cell c starts at y = 22 * c.
        QImage sheet = Clear(102, 22 * 37);
        QPainter p(&sheet);
        for (int c = 0; c < 37; ++c) p.drawImage(0, 22 * c, cells[size_t(c)]);
        bmp("TieInfo.src", sheet);
    }
    bmp("ScoreNumber.src", assets::DigitStrip(10, 16, Qt::white));
    bmp("ScoreMark.src", Card(20, 20, QColor(60, 50, 90), U("台"), 0, false));
    bmp("TieInfo_1.src", Card(12, 16, QColor(60, 50, 90), U("/"), 0, false));
    bmp("TieInfo_2.src", assets::DigitStrip(10, 16, QColor(255, 230, 120)));
    bmp("TotalTie.src", assets::DigitStrip(14, 20, QColor(255, 200, 60)));

    // Hints and dialogs.
    // Cell 0 with the hands left beside it, cell 1 when none are left.
    strip("ExitHint.src", 110, 24, QColor(90, 40, 40), {"剩餘局數", "最後一局"}, false);
    bmp("OverTurn.src", Card(110, 24, QColor(40, 90, 40), U("過莊模式"), 0, false));
    bmp("ExitNumber.src", assets::DigitStrip(12, 18, Qt::white));
    {
        // The title band ends at y 172, and the first label starts at 178. The labels stay within
        // x 210-340, leaving the right part of each line free.
        QImage exit = Dialog(QRect(200, 140, 400, 180), QColor(40, 25, 20), U("離開牌桌"));
        QPainter p(&exit);
        p.setPen(Qt::white);
        p.setFont(assets::ChineseFont(16));
        p.drawText(QRect(210, 178, 120, 24), Qt::AlignLeft | Qt::AlignVCenter, U("暱稱:"));
        p.drawText(QRect(210, 224, 130, 24), Qt::AlignLeft | Qt::AlignVCenter, U("帶入點數:"));
        p.drawText(QRect(210, 274, 130, 24), Qt::AlignLeft | Qt::AlignVCenter, U("剩餘點數:"));
        bmp("ExitBG.src", exit);
    }
    bmp("Alert.src", Dialog(QRect(230, 200, 340, 140), QColor(60, 20, 20), U("離開需扣點數")));

    // Animations.
    {
        // The result panel rings the score head: 0 and 1 the winner's looks,
        // 2 the others' (its eighth frame sounds the alarm).
        std::vector<QImage> cells;
        // Ten cells per motion with ten to a row put each motion on its own row. The ring
        // brightens from 100 to 172 percent across it, and only motion 2 repeats.
        for (int m = 0; m < 3; ++m)
            for (int k = 0; k < 10; ++k) {
                QImage c = Clear(80, 80);
                QPainter p(&c);
                const QColor ring = m == 2 ? QColor(120, 160, 255) : QColor(255, 200, 40);
                p.setPen(QPen(ring.lighter(100 + 8 * k), 3));
                p.drawRect(QRect(2, 2, 75, 75));
                cells.push_back(c);
            }
        ok &= WriteAni(dir, "ResultPanel.ani", cells,
                       {{"0", Range(0, 10), 3, false},
                        {"1", Range(10, 10), 3, false},
                        {"2", Range(20, 10), 3, true}},
                       10);
    }
    {
        std::vector<QImage> cells;
        // Twelve cells are three positions of four frames, as ByPosition counts them below. The
        // shade repeats every three cells, so the positions start at different shades.
        for (int k = 0; k < 12; ++k) cells.push_back(Card(80, 60, QColor(220, 40, 20), U("怒"), k));
        ok &= WriteAni(dir, "Angry.ani", cells, ByPosition({"01"}, 4, 6));
    }
    {
        // The turn finger points at positions 1, 2, 3 from the table centre.
        std::vector<QImage> cells;
        // Two shades per arrow make cells 0-1 left, 2-3 up and 4-5 right. The motion names count
        // from 0, one less than the position each arrow points at.
        for (const char* arrow : {"◀", "▲", "▶"})
            for (int k = 0; k < 2; ++k)
                cells.push_back(Card(40, 40, QColor(230, 170, 0), U(arrow), k));
        ok &= WriteAni(dir, "Finger.ani", cells,
                       {{"0", {0, 1}, 10, true}, {"1", {2, 3}, 10, true}, {"2", {4, 5}, 10, true}});
    }
    {
        // Talk bubbles: calls 0-4 as two digits of call + 1, the flower, self-draw.
        const char* calls[] = {"吃!", "碰!", "槓!", "聽!", "胡!", "補花", "自摸!"};
        std::vector<QImage> cells;
        // The bubbles are laid out as seven calls per position, and the motion loop below walks
        // prefixes and suffixes in the same order. Calls and suffixes must therefore match entry
        // by entry: "RF01" is cell 2 * 7 + 5 = 19.
        for (int pos = 0; pos < 3; ++pos)
            for (const char* c : calls)
                cells.push_back(Card(90, 44, QColor(250, 250, 250).darker(110), U(c)));
        std::vector<AniMotion> motions;
        const char* suffixes[] = {"01", "02", "03", "04", "05", "F01", "自摸"};
        int cell = 0;
        for (const char* prefix : {"L", "F", "R"})
            for (const char* s : suffixes)
                motions.push_back({std::string(prefix) + s, {cell++}, 60, false});
        ok &= WriteAni(dir, "TalkBlock.ani", cells, motions, 7);
        std::vector<QImage> hints;
        // One cell for each position, matching the single frame that ByPosition assigns: L01 is
        // cell 0, F01 is 1 and R01 is 2.
        for (int k = 0; k < 3; ++k) hints.push_back(Card(70, 64, QColor(30, 30, 30), U(""), k));
        ok &= WriteAni(dir, "HintPanel.ani", hints, ByPosition({"01"}, 1, 90));
    }
    {
        // The auto-play indicator: one motion per position 0-3.
        std::vector<QImage> cells;
        for (int k = 0; k < 8; ++k)
            cells.push_back(Card(64, 24, QColor(180, 80, 0), U("代打"), k, false));
        ok &= WriteAni(dir, "TinPawn.ani", cells,
                       {{"0", {0, 1}, 15, true},
                        {"1", {2, 3}, 15, true},
                        {"2", {4, 5}, 15, true},
                        {"3", {6, 7}, 15, true}});
        // The auto-play mark: "M" or "F" and the character number.
        std::vector<QImage> marks;
        std::vector<AniMotion> motions;
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < 4; ++c) {
                const std::string name = std::string(s ? "M" : "F") + std::to_string(c);
                for (int k = 0; k < 3; ++k)
                    marks.push_back(Card(200, 60, s ? QColor(50, 80, 170) : QColor(190, 70, 130),
                                         U("代打 ") + QString::fromStdString(name), k));
                // The three cells just added are the last in the list, so counting back from its
                // size finds them. This must stay after the inner loop; for "M0" the size is 15
                // and the frames are 12-14.
                motions.push_back({name, Range(int(marks.size()) - 3, 3), 12, false});
            }
        ok &= WriteAni(dir, "CharacterTin.ani", marks, motions, 6);
    }
    {
        std::vector<QImage> cells;
        for (int k = 0; k < 6; ++k)
            cells.push_back(Card(300, 80, QColor(60, 60, 60), U("流局"), k));
        ok &= WriteAni(dir, "PassRound.ani", cells, {{"0", Range(0, 6), 8, false}}, 6);
        std::vector<QImage> wait;
        // Each frame adds a dot, from none to three. The text size stays at 25 throughout, because
        // the longest label of 8 characters still gets 200 / 8 = 25, equal to half the height.
        for (int k = 0; k < 4; ++k)
            wait.push_back(Card(200, 50, QColor(30, 30, 80), U("資料讀取中") + QString(k, '.'), k));
        ok &= WriteAni(dir, "WaitData.ani", wait, {{"0", Range(0, 4), 10, true}}, 4);
        std::vector<QImage> flower;
        for (int k = 0; k < 20; ++k)
            flower.push_back(Card(160, 60, QColor(170, 40, 170), U("補花"), k));
        ok &= WriteAni(dir, "AddFlower.ani", flower, {{"0", Range(0, 20), 2, false}}, 10);
        // The win flash and its second layer (motion 1), over a tile.
        std::vector<QImage> flash;
        // The ring's radius is 3 * k + 6, growing from 6 to 51, which with the pen still fits the
        // 120-pixel cell. Motion 0 takes the first eight rings and motion 1 carries on from radius
        // 30.
        for (int k = 0; k < 16; ++k) {
            QImage f = Clear(120, 120);
            QPainter p(&f);
            p.setPen(QPen(QColor(255, 255, 120 + 8 * k), 4));
            p.drawEllipse(QRect(60 - 3 * k - 6, 60 - 3 * k - 6, 6 * k + 12, 6 * k + 12));
            flash.push_back(f);
        }
        ok &= WriteAni(dir, "Thunder.ani", flash,
                       {{"0", Range(0, 8), 3, false}, {"1", Range(8, 8), 3, false}});
        // The result mark: self-draw (0 + position) and win on a discard (4 + position).
        std::vector<QImage> result;
        std::vector<AniMotion> motions;
        // Motion m owns cells 2 * m and 2 * m + 1 and ends back on its first. A win on a discard
        // at position 2 is motion 6, with cells 12, 13, 12.
        for (int m = 0; m < 8; ++m) {
            for (int k = 0; k < 2; ++k)
                result.push_back(Card(400, 90, m < 4 ? QColor(200, 40, 40) : QColor(200, 120, 0),
                                      U(m < 4 ? "自摸" : "胡牌"), k));
            motions.push_back({std::to_string(m), {2 * m, 2 * m + 1, 2 * m}, 12, false});
        }
        ok &= WriteAni(dir, "FinalMark.ani", result, motions, 4);
    }

    // Characters, voices and sounds.
    for (int male = 0; male < 2; ++male)
        for (int c = 0; c < 4; ++c) ok &= WriteCharacter(dir, male != 0, c);
    // The second tone is written only if the first succeeded, whereas the list of sound files
    // after it tries each name regardless.
    ok &= assets::WriteTone(dir / "In.wav", 880, 60) && assets::WriteTone(dir / "Out.wav", 440, 60);
    for (const char* mp3 : {"BG.mp3", "Button.mp3", "AddFlower.mp3", "Dice.mp3", "GetSeat.mp3",
                            "Tin.mp3", "PassRound.mp3", "ManInto.mp3", "Gun.mp3", "Timer.mp3",
                            "BG_Other.mp3", "BG_Self.mp3", "Thunder.mp3"})
        ok &= assets::WriteSilentMp3(dir / mp3);
    return ok;
}

// WriteMedia is local to this file and nothing here calls it, so constructing this object during
// static initialisation is what hands it out under its name. The object file must be linked in for
// that to happen.
const assets::Registration reg("mahjong_media", WriteMedia);

}  // namespace
