// LoadTable: every object of the table, in the order the table is built.
#include <cstdio>

#include "PawnLogic.h"
#include "TableRules.h"
#include "TableScreen.h"
#include "text/Big5.h"
#include "win/Debug.h"
#include "win/MessageBox.h"

namespace mahjong::screen {

namespace {
// Builds the pictures, animations, numbers, texts, buttons and voices of a table through the
// graphics library, then refreshes the parts that follow the game state. LoadTable does its work
// once and marks the screen loaded at its very end; SeatPanel and TablePictures return at once
// until then. Layout records, looked up by name, give most objects their place, while tiles take
// theirs from the TilePlaces tables. A picture used several times is read from its file once and
// copied, so many steps depend on an earlier one. Objects are filed either by seat or by screen
// position, and LoadSeat writes the mapping between the two into the state.
constexpr uint32_t kKey = 0xFF00FF00;
// Where the characters stand behind the table, by position.
constexpr int kStand[4][2] = {{0, 0}, {20, 140}, {340, -6}, {690, 140}};
constexpr int kFormat = 25;
const char* Font() {
    return text::B5("細明體").c_str();
}
// Puts one number into a file or place name: "Dice\\Dice_%d" with 2 gives Dice\Dice_2. The format
// must hold exactly one int conversion, and snprintf cuts a result longer than 95 characters.
std::string Fmt(const char* format, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}
}  // namespace

// The place's draw flags go to the sprite swapped: flag 1 takes the
// place's second.
void ApplyPlace(cImage* sprite, const TilePlace* place, float dy) {
    // Either argument may be null, so callers can pass a failed load or an absent table entry
    // straight in; the sprite then keeps its former state.
    if (!sprite || !place) return;
    sprite->SetIndexNo(place->frame);
    sprite->SetScale(float(place->scaleX), float(place->scaleY));
    sprite->SetDrawFlag1(place->drawFlag2);
    sprite->SetDrawFlag2(place->drawFlag1);
    // dy shifts the sprite vertically from its table place without changing the table itself.
    sprite->SetPosition(float(place->x), float(place->y) + dy);
}

// Gives an empty result both without a reader and for an unknown name, and shows no message. The
// values are listed by position, so their order must match the fields of LayoutRecord.
std::optional<LayoutRecord> LibraryLayout::FindImage(const std::string& name) const {
    const ScreenImageRecord* r = reader_ ? reader_->FindImage(name.c_str()) : nullptr;
    if (!r) return std::nullopt;
    return LayoutRecord{r->x,         r->y,         r->cellWidth, r->cellHeight, r->frame,
                        r->drawFlag1, r->drawFlag2, r->scaleX,    r->scaleY};
}

// For a library that exists already. sounds_ receives a reference to this screen while the screen
// is still being constructed.
TableScreen::TableScreen(cVantrel& lib, const TilePlaces& places, QWidget* owner)
    : lib_(&lib), places_(places), owner_(owner), sounds_(*this) {}

// For a library that does not exist yet: lib_ stays unset and LoadTable calls the function to get
// it. If that gives null, LoadTable returns without loading, and a later call asks again.
TableScreen::TableScreen(std::function<cVantrel*()> lib, const TilePlaces& places, QWidget* owner)
    : findLib_(std::move(lib)), places_(places), owner_(owner), sounds_(*this) {}

// Looks up a place the table needs and reports a missing one by name in a message box. It still
// returns null then, so callers must test the result. A missing library or reader is reported the
// same way; Place is the silent variant.
const ScreenImageRecord* TableScreen::FindPlace(const std::string& name) const {
    cScreenReader* reader = lib_ ? lib_->GetScreenReader() : nullptr;
    const ScreenImageRecord* r = reader ? reader->FindImage(name.c_str()) : nullptr;
    if (!r) win::MessageBox(owner_, name, "Screen Data Error", win::MB_OK);
    return r;
}

// Returns just the x and y of a place, for callers that can do without it: a missing place gives
// an empty result and no message box.
std::optional<std::pair<int, int>> TableScreen::Place(const std::string& name) const {
    cScreenReader* reader = lib_ ? lib_->GetScreenReader() : nullptr;
    const ScreenImageRecord* r = reader ? reader->FindImage(name.c_str()) : nullptr;
    if (!r) return std::nullopt;
    return std::pair{r->x, r->y};
}

// Places a button by its layout record, which also gives the cell size. Without a record the
// button is still loaded, with size and position 0, after FindPlace has shown its message. lib_
// must be set, since it is used here without a test.
cButton* TableScreen::LoadButtonAt(const char* file, const std::string& place, int number,
                                   bool visible) {
    const ScreenImageRecord* r = FindPlace(place);
    cButton* b = lib_->LoadButton(file, r ? r->cellWidth : 0, r ? r->cellHeight : 0, r ? r->x : 0,
                                  r ? r->y : 0, number);
    if (b) b->SetVisible(visible);
    return b;
}

// Reads a picture from its file with the colour key and format shared by the table's pictures and
// numbers. Use Copy for further sprites of the same picture.
cImage* TableScreen::Picture(const char* file) {
    return lib_->LoadFromFile(file, false, kKey, kFormat);
}

// Makes another sprite from a loaded one instead of reading the file again. The callers set the
// cell size on the copy themselves and do not count on it being carried over.
cImage* TableScreen::Copy(cImage* source) {
    return lib_->LoadFromTexture(source);
}

// Loads a picture and puts it at its layout place. With cellFromPlace the record also cuts the
// picture into cells, unless its width or height is 0; without it the picture keeps its own
// division. A missing place leaves the picture loaded but unplaced.
cImage* TableScreen::PictureAt(const char* file, const std::string& place, bool cellFromPlace) {
    cImage* img = Picture(file);
    const ScreenImageRecord* r = FindPlace(place);
    if (img && r) {
        if (cellFromPlace && r->cellWidth > 0 && r->cellHeight > 0)
            img->SetIndex(r->cellWidth, r->cellHeight);
        // The cell size is set before the frame is chosen, so that the frame number refers to the
        // record's cells.
        img->SetIndexNo(r->frame);
        img->SetPosition(float(r->x), float(r->y));
    }
    return img;
}

// Starts as a single blank; the real words come later through SetText, which reloads the same
// image.
cImage* TableScreen::Text() {
    return lib_->LoadText(" ", 12, 0xFFFFFF, 0, Font(), 2);
}

// Wraps LoadNumber with the shared key and format. The arguments after the file are the number of
// digits and three values handed on unchanged.
cNumberImage* TableScreen::Number(const char* file, int digits, int start, int h, int v) {
    return lib_->LoadNumber(file, digits, start, h, v, false, kKey, kFormat);
}

// Redraws a text only when its words differ from those in shown, which the caller keeps beside the
// image. A change of size, colour or font alone therefore has no effect while the words stay the
// same.
void TableScreen::SetText(cImage* image, std::string& shown, const std::string& text, int size,
                          COLORREF color, COLORREF back, const char* font) {
    if (!image || shown == text) return;
    shown = text;
    // Position and visibility are read before the reload and put back after it, so a new text
    // appears where the old one stood and a hidden one stays hidden.
    const float x = image->GetX(), y = image->GetY();
    const bool visible = image->GetVisible();
    // Empty words are drawn as one blank, while shown keeps the empty string, so the comparison on
    // the next call still works.
    lib_->ReloadText(image, text.empty() ? " " : text.c_str(), size, color, back, font, 2);
    image->SetPosition(x, y);
    image->SetVisible(visible);
}

// Builds the table once; later calls return at once. The state is also written to: positions,
// names, money, the start places of the seat draw and overTurn. Its address is kept in state_, so
// the state has to stay alive as long as the screen uses it.
void TableScreen::LoadTable(TableState& state) {
    if (!lib_ && findLib_) lib_ = findLib_();
    if (!lib_ || loaded_) return;
    state_ = &state;
    LoadSounds();
    sounds_.SetAlternative(state.alternative);
    // Masking keeps the own seat within 0-3, as it is used to compute positions and the loading
    // order.
    const int own = state.ownSeat & 3;
    auto positionOfSeat = [&](int seat) { return PositionOf(own, seat); };
    // Position 0 comes before 2 because the hand step lets position 2 copy the face picture that
    // position 0 loaded.
    static constexpr int kOrder[4] = {0, 2, 1, 3};

    // 1. The wall; the first picture is the body sheet every tile copies.
    cImage* sheet = nullptr;
    std::array<cImage*, 4> firstWall{};
    for (int p : kOrder)
        for (int layer = 0; layer < 2; ++layer)
            for (int k = 0; k < 18; ++k) {
                // The first tile is read from the file and the other 143 of 4 x 2 x 18 copy it. If
                // the read fails, sheet stays null and the next tile tries the file again.
                cImage* t = sheet ? Copy(sheet) : (sheet = Picture("Pawn.src"));
                if (t) t->SetIndex(sheet->GetWidth() / 11, sheet->GetHeight() / 5);
                // Remembers the first tile of each side as a source for later copies; the discards
                // use the one of position 2.
                if (!firstWall[size_t(p)]) firstWall[size_t(p)] = t;
                // Layer 0 is the upper row and layer 1 the lower. WallOrder's plain order draws
                // layer 1 first, so the upper row ends up on top.
                ApplyPlace(t, layer == 0 ? places_.wallHigh.At(p, k) : places_.wallLow.At(p, k));
                wall_[size_t(p)][size_t(layer)][size_t(k)] = t;
            }
    // The cell size is taken after the sheet has been cut 11 by 5. Every later body gets these
    // same numbers, so a frame number means the same cell on each of them.
    const int bodyW = sheet ? sheet->GetCellWidth() : 0, bodyH = sheet ? sheet->GetCellHeight() : 0;
    auto body = [&]() {
        cImage* b = Copy(sheet);
        if (b) b->SetIndex(bodyW, bodyH);
        return b;
    };

    // 2. Seat pictures.
    cAnimate *panel0 = nullptr, *effect0 = nullptr;
    cImage* ai0 = nullptr;
    std::array<cImage*, 2> head0{};
    for (int s = 0; s < 4; ++s) {
        Seat& st = seat_[size_t(s)];
        // The look is stored in the seat before step 3, because LoadSeat builds the character and
        // voice file names from it. The mask limits the character to 0-3.
        st.male = state.seats[size_t(s)].male;
        st.characterNumber = state.seats[size_t(s)].character & 3;
        // The first seat loads the animation and the other seats are made from it; the effect, AI
        // and head pictures below follow the same pattern.
        st.resultPanel = panel0 ? lib_->LoadQuorveAnimate(panel0, 0, 0)
                                : (panel0 = lib_->LoadQuorveAnimate("ResultPanel.ani", 0, 0));
        st.effect = effect0 ? lib_->LoadQuorveAnimate(effect0, 0, -39)
                            : (effect0 = lib_->LoadQuorveAnimate("Angry.ani", 0, -39));
        if (st.resultPanel) st.resultPanel->SetVisible(false);
        if (st.effect) st.effect->SetAppear(0, -39), st.effect->SetVisible(false);
        st.ai = ai0 ? Copy(ai0) : (ai0 = Picture("AI.src"));
        if (st.ai) st.ai->SetVisible(false);
        // There is one head sheet for each value of male, loaded when a seat first needs it. h0 is
        // a reference, so assigning to it also fills head0 for the seats that follow.
        cImage*& h0 = head0[st.male ? 1 : 0];
        st.head = h0 ? Copy(h0) : (h0 = Picture(Fmt("ScoreHead_%d.src", st.male ? 1 : 0).c_str()));
        // Each character owns three frames in a row, and character 2 starts at frame 6.
        // ScoreHeadFrame relies on this when it steps from the base to the result frames.
        if (st.head) st.head->SetIndex(76, 76), st.head->SetIndexNo(3 * st.characterNumber);
    }

    // 3. The seat panels, from the own seat round the table.
    int c = 0;
    // c runs 0, -1, -2, -3 and LoadSeat turns it into positions 0, 3, 2, 1. With own seat 2 the
    // seats come as 2, 3, 0, 1, so seat 3 gets position 3, the same as PositionOf(2, 3).
    for (int s : SeatLoadOrder(own)) LoadSeat(state, s, c--);

    // 4. Hand tiles per position.
    cImage* face02 = nullptr;
    for (int p : kOrder) {
        Hand& h = hand_[size_t(p)];
        cImage* face = nullptr;
        // The 30 slots are 0-16 for hand tiles, 17-24 for flowers and 25-29 for the fourth tiles
        // of kongs. Slot 20 is flower 3 and slot 27 is the kong tile of meld 2. Code that reads
        // body or face must use the same offsets.
        for (int i = 0; i < 30; ++i) {
            h.body[size_t(i)] = body();
            // The first face of a position is loaded or taken from position 0; the rest copy it.
            // Positions 0 and 2 share the 52 x 35 faces, while the two sides have their own sheets
            // of 14 by 3 cells. After a failed load the next slot tries again.
            if (!face) {
                if ((p == 2) && face02)
                    face = Copy(face02), face->SetIndex(52, 35);
                else if (p == 0 || p == 2) {
                    face = Picture("PawnFace2.src");
                    if (face) face->SetIndex(52, 35);
                    if (p == 0) face02 = face;
                } else {
                    face = Picture(p == 1 ? "PawnFaceL.src" : "PawnFaceR.src");
                    if (face) face->SetIndex(face->GetWidth() / 14, face->GetHeight() / 3);
                }
                h.face[size_t(i)] = face;
            } else {
                h.face[size_t(i)] = Copy(face);
                if (h.face[size_t(i)])
                    h.face[size_t(i)]->SetIndex(face->GetCellWidth(), face->GetCellHeight());
            }
            if (i < 17) {
                ApplyPlace(h.body[size_t(i)], places_.handStand.At(p, i));
                ApplyPlace(h.face[size_t(i)], places_.sitFace.At(p, i));
            } else if (i < 25) {
                ApplyPlace(h.body[size_t(i)], places_.flowerBody.At(p, i - 17));
                ApplyPlace(h.face[size_t(i)], places_.flowerFace.At(p, i - 17));
            } else {
                ApplyPlace(h.body[size_t(i)], places_.kongBody.At(p, i - 25));
                ApplyPlace(h.face[size_t(i)], places_.kongFace.At(p, i - 25));
            }
        }
    }

    // 5. The own standing faces.
    for (int i = 0; i < 17; ++i) {
        // These 17 faces use a different picture and different places from the faces of step 4.
        // Slot 0 is cut 14 by 3 from the sheet size; the others take slot 0's finished cell size.
        cImage* f = i ? Copy(ownFace_[0]) : Picture("PawnFace.src");
        if (f)
            f->SetIndex(i ? ownFace_[0]->GetCellWidth() : f->GetWidth() / 14,
                        i ? ownFace_[0]->GetCellHeight() : f->GetHeight() / 3);
        ApplyPlace(f, places_.ownStandFace.At(0, i));
        ownFace_[size_t(i)] = f;
    }

    // 6. Discards: bodies copy position 2's first wall tile, faces its first
    // hand face.
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 20; ++i) {
            // The sources come from steps 1 and 4, so this step cannot move ahead of them. The
            // cell sizes are set again on each copy.
            cImage* b = Copy(firstWall[2]);
            cImage* f = Copy(hand_[2].face[0]);
            if (b) b->SetIndex(bodyW, bodyH);
            if (f) f->SetIndex(52, 35);
            ApplyPlace(b, places_.discardBody.At(p, i));
            ApplyPlace(f, places_.discardFace.At(p, i));
            hand_[size_t(p)].discardBody[size_t(i)] = b;
            hand_[size_t(p)].discardFace[size_t(i)] = f;
        }

    // 7. Settlement tiles, placed by the settlement.
    static const char* kScoreFiles[4] = {"ScorePawn.src", "ScorePawnL.src", "", "ScorePawnR.src"};
    for (int p = 0; p < 4; ++p) {
        // Position 2 copies the settlement tiles of position 0, which the loop has already filled,
        // and does not use its own file entry. Changing the order of p would break that.
        cImage* first = p == 2 ? Copy(hand_[0].score[0]) : Picture(kScoreFiles[p]);
        for (int i = 0; i < 30; ++i) {
            // Slot 0 is the source sprite itself, not a copy, and it is cut into cells before the
            // later slots are made from it.
            cImage* t = i ? Copy(first) : first;
            if (t && first) t->SetIndex(first->GetWidth() / 14, first->GetHeight() / 4);
            if (t) t->SetVisible(false);
            hand_[size_t(p)].score[size_t(i)] = t;
        }
    }

    // 8. The own hand's hit boxes and tile pitch.
    for (int k = 0; k < 2; ++k) {
        // The boxes exist for position 0 alone. Their right and bottom edges are the corner plus
        // the scaled cell size, cut to whole pixels; an absent entry leaves its box as it was.
        const TilePlace* t = places_.touchBlock.At(0, k);
        if (!t) continue;
        handBoxes_[size_t(k)] = {t->x, t->y, int(t->x + t->cellWidth * t->scaleX),
                                 int(t->y + t->cellHeight * t->scaleY)};
    }
    // The pitch is one sixteenth of the first box's width: a box from 100 to 740 gives 40 pixels
    // per tile.
    ownTilePitch_ = (handBoxes_[0].right - handBoxes_[0].left) * 0.0625;

    // 9. Wind pictures.
    for (int k = 0; k < 2; ++k) {
        round_[size_t(k)] = k ? Copy(round_[0]) : Picture("Round.src");
        if (const ScreenImageRecord* r = FindPlace(Fmt("Infomation\\Round_%d", k));
            r && round_[size_t(k)]) {
            round_[size_t(k)]->SetIndex(r->cellWidth, r->cellHeight);
            round_[size_t(k)]->SetPosition(float(r->x), float(r->y));
        }
        if (round_[size_t(k)]) round_[size_t(k)]->SetVisible(false);
    }

    // 10. The seat draw.
    selectPanel_ = PictureAt("SelectPanel.src", "GetSeat\\SelectPanel", false);
    // The four draw tiles copy the first body and face of position 0, so the hands must exist by
    // now. The faces start hidden.
    for (int k = 0; k < 4; ++k) {
        cImage* b = Copy(hand_[0].body[0]);
        cImage* f = Copy(hand_[0].face[0]);
        if (b) b->SetIndex(bodyW, bodyH);
        if (f) f->SetIndex(52, 35), f->SetVisible(false);
        if (const ScreenImageRecord* r = FindPlace(Fmt("GetSeat\\Pawn%02d", k)); r && b) {
            b->SetIndexNo(r->frame);
            drawFrame_[size_t(k)] = r->frame;
            b->SetPosition(float(r->x), float(r->y));
            // Scales in layout records are percentages here, so 80 becomes 0.8. The TilePlace
            // scales that ApplyPlace uses are plain factors and must not be divided.
            b->SetScale(float(r->scaleX) * 0.01f, float(r->scaleY) * 0.01f);
        }
        drawBody_[size_t(k)] = b, drawFace_[size_t(k)] = f;
        if (b && f) {
            float sx = 1, sy = 1;
            // The face is placed from the body's real position, scale and frame, so this must
            // follow the placing of the body. The horizontal scale serves both directions of the
            // face.
            b->GetScale(&sx, &sy);
            const Point at =
                FaceOnBody(b->GetX(), b->GetY(), sx, b->GetDrawFlag() != 0, b->GetIndexNo());
            f->SetScale(sx, sx);
            f->SetPosition(float(at.x), float(at.y));
        }
        // The machine moves the tiles and their labels.
        SeatDrawTile& d = state.seatDraw[size_t(k)];
        // Writes the drawn start positions back into the state, in whole pixels, so that the
        // movement begins where the tiles stand.
        if (b) d.x = int(b->GetX()), d.y = int(b->GetY());
        if (f) d.labelX = int(f->GetX()), d.labelY = int(f->GetY());
    }

    // 11. The timer.
    timePanel_ = PictureAt("TimePanel.src", "Operater\\TimePanel", false);
    if (timePanel_) timePanel_->SetVisible(false);
    timeNumber_ = Number("SelectTime.src", 2, 0, 1, 0);
    if (timeNumber_) timeNumber_->SetVisible(false);
    // The timer has one place during play and another on the score board; both are looked up once
    // and kept. A missing record leaves the stored value unchanged.
    if (const ScreenImageRecord* r = FindPlace("Operater\\SelectTime")) timePlay_ = {r->x, r->y};
    if (const ScreenImageRecord* r = FindPlace("Score\\BG\\SelectTime")) timeScore_ = {r->x, r->y};

    // 12. Dice.
    for (int k = 0; k < 3; ++k)
        dice_[size_t(k)] = PictureAt(Fmt("Dice_%d.src", k).c_str(), Fmt("Dice\\Dice_%d", k));
    diceBottom_ = PictureAt("DiceBottom.src", "Dice\\DiceBottom", false);
    diceBox_ = lib_->LoadQuorveAnimate("DiceBox.ani", -3, -140);
    if (diceBox_) diceBox_->SetVisible(false);

    // 13. Seat plates.
    for (int s = 0; s < 4; ++s) {
        Seat& st = seat_[size_t(s)];
        st.plate = s ? Copy(seat_[0].plate) : Picture("Seat.src");
        // Every plate is cut from the size of seat 0's picture, four cells in a row; SeatPanel
        // picks the cell by the seat's wind.
        if (st.plate)
            st.plate->SetIndex(seat_[0].plate->GetWidth() / 4, seat_[0].plate->GetHeight());
        if (st.plate) st.plate->SetVisible(false);
    }
    // This needs a second loop, since the copies take the cell size that seat 0's plate was given
    // in the first one.
    for (int s = 0; s < 4; ++s) {
        Seat& st = seat_[size_t(s)];
        st.scorePlate = Copy(seat_[0].plate);
        if (st.scorePlate && seat_[0].plate)
            st.scorePlate->SetIndex(seat_[0].plate->GetCellWidth(),
                                    seat_[0].plate->GetCellHeight());
    }

    // 14. The dealer mark.
    dealerMark_ = Picture("ChunMark.src");
    if (dealerMark_) dealerMark_->SetIndex(dealerMark_->GetWidth() / 4, dealerMark_->GetHeight());
    scoreDealerMark_ = Copy(dealerMark_);
    if (scoreDealerMark_ && dealerMark_)
        scoreDealerMark_->SetIndex(dealerMark_->GetCellWidth(), dealerMark_->GetCellHeight());

    // 15. Buttons.
    for (int n = 0; n < 6; ++n)
        buttons_[size_t(n)] = LoadButtonAt(Fmt("Button%02d.src", n).c_str(),
                                           Fmt("Operater\\Button%02d", n), n, false);
    buttons_[6] = LoadButtonAt("Button_Yes.src", "Score\\BG\\Button_Yes", 6, false);
    buttons_[7] = LoadButtonAt("Button_No.src", "Score\\BG\\Button_No", 7, false);
    // Buttons 12 and 13 share one place, as do 14 and 15, and the first of each pair starts
    // visible. Showing both of a pair would draw them over each other.
    buttons_[12] = LoadButtonAt("Button_AIYes.src", "Operater\\Button_AI", 12, true);
    buttons_[13] = LoadButtonAt("Button_AINo.src", "Operater\\Button_AI", 13, false);
    buttons_[14] = LoadButtonAt("Button_SoundOn.src", "Operater\\Button_SoundOn", 14, true);
    buttons_[15] = LoadButtonAt("Button_SoundOff.src", "Operater\\Button_SoundOn", 15, false);

    // 16. The score board.
    passScore_ = Picture("PassScore.src");
    if (passScore_) passScore_->SetVisible(false);
    score_ = Picture("Score.src");
    cImage* mark0 = nullptr;
    for (int s = 0; s < 4; ++s) {
        Seat& st = seat_[size_t(s)];
        st.mark = mark0 ? Copy(mark0) : (mark0 = Picture("Mark.src"));
        if (st.mark && mark0) st.mark->SetIndex(mark0->GetWidth() / 2, mark0->GetHeight());
        for (int k = 0; k < 2; ++k) {
            const std::string file = Fmt("UserNumber_%d.src", k);
            // Seat 0 reads the two digit pictures from their files and the other seats build on
            // its numbers. The second of seat 0 is used again in step 27.
            st.result[size_t(k)] = s ? lib_->LoadNumberImage(seat_[0].result[size_t(k)], 7, 0, 1, 0,
                                                             false, kKey, kFormat)
                                     : Number(file.c_str(), 7, 0, 1, 0);
        }
    }

    // 17. Score list rows.
    for (int row = 0; row < 12; ++row) {
        cImage* item = row ? Copy(listItem_[0]) : Picture("TieInfo.src");
        if (item)
            item->SetIndex(102, 22), item->SetIndexNo(0),
                item->SetPosition(152, float(127 + 24 * row));
        listItem_[size_t(row)] = item;
        listNumber_[size_t(row)] = Number("ScoreNumber.src", 3, 0, 2, 0);
        if (listNumber_[size_t(row)]) listNumber_[size_t(row)]->SetAppear(295, 129 + 24 * row);
        listMark_[size_t(row)] = Picture("ScoreMark.src");
        if (listMark_[size_t(row)]) listMark_[size_t(row)]->SetPosition(345, float(126 + 24 * row));
    }

    // 18. The separator, its two numbers and the total.
    tieSeparator_ = Picture("TieInfo_1.src");
    if (tieSeparator_) tieSeparator_->SetVisible(false);
    tieNumber_[0] = Number("TieInfo_2.src", 2, 0, 0, 0);
    tieNumber_[1] = lib_->LoadNumberImage(tieNumber_[0], 2, 0, 0, 0, false, kKey, kFormat);
    for (cNumberImage* n : tieNumber_)
        if (n) n->SetVisible(false);
    total_ = Number("TotalTie.src", 3, 0, 2, 0);
    if (total_) total_->SetAppear(295, 436);

    // 19. Score list scrolling.
    buttons_[8] = LoadButtonAt("Button_UP.src", "Score\\BG\\Button_UP", 8, false);
    buttons_[9] = LoadButtonAt("Button_DW.src", "Score\\BG\\Button_DW", 9, false);

    // 20. The drawn hand and the three table numbers.
    passRound_ = lib_->LoadQuorveAnimate("PassRound.ani", 250, 260);
    if (passRound_) passRound_->SetVisible(false);
    for (cNumberImage*& n : tableNumbers_) {
        // The table numbers take the digit picture of the first list row, so step 17 must come
        // first, but they are made with 10 digits instead of 3.
        n = lib_->LoadNumberImage(listNumber_[0], 10, 0, 0, 0, false, kKey, kFormat);
        if (n) n->SetVisible(false);
    }

    // 21. Turn finger, talk bubble, hint panel and its tile.
    finger_ = lib_->LoadQuorveAnimate("Finger.ani", 380, 300);
    talkBlock_ = lib_->LoadQuorveAnimate("TalkBlock.ani", 0, 0);
    hintPanel_ = lib_->LoadQuorveAnimate("HintPanel.ani", 0, 0);
    for (cAnimate* a : {finger_, talkBlock_, hintPanel_})
        if (a) a->SetVisible(false);
    // The hint tile copies the first own standing face from step 5 and takes over its cell size.
    hintTile_ = Copy(ownFace_[0]);
    if (hintTile_ && ownFace_[0])
        hintTile_->SetIndex(ownFace_[0]->GetCellWidth(), ownFace_[0]->GetCellHeight());
    if (hintTile_) hintTile_->SetVisible(false);

    // 22. The auto-play indicators by position.
    static constexpr int kIndicator[4][2] = {{201, 326}, {0, 164}, {201, -19}, {634, 164}};
    for (int p = 0; p < 4; ++p) {
        autoIndicator_[size_t(p)] =
            p ? lib_->LoadQuorveAnimate(autoIndicator_[0], kIndicator[p][0], kIndicator[p][1])
              : lib_->LoadQuorveAnimate("TinPawn.ani", kIndicator[0][0], kIndicator[0][1]);
        if (autoIndicator_[size_t(p)]) {
            autoIndicator_[size_t(p)]->SetAppear(kIndicator[p][0], kIndicator[p][1]);
            autoIndicator_[size_t(p)]->SetVisible(false);
        }
    }

    // 23. The leave dialog's background, the flower effect, the ready mark.
    exitBg_ = Picture("ExitBG.src");
    addFlower_ = lib_->LoadQuorveAnimate("AddFlower.ani", 320, 270);
    characterTin_ = lib_->LoadQuorveAnimate("CharacterTin.ani", 300, 270);
    for (cAnimate* a : {addFlower_, characterTin_})
        if (a) a->SetVisible(false);

    // 24. Side panels, tinted by their places.
    cImage *side0 = nullptr, *block0 = nullptr;
    // Starts at 1 because the own position has no side panel; entry 0 of both arrays is not filled
    // here.
    for (int p = 1; p < 4; ++p) {
        panel_[size_t(p)] = side0 ? Copy(side0) : (side0 = Picture("Panel.src"));
        panelBlock_[size_t(p)] = block0 ? Copy(block0) : (block0 = Picture("PanelBlock.src"));
        const ScreenImageRecord* r = FindPlace(InfoPlaceName(p, "Panel"));
        // Panel and block share one place, but the colour of the record goes to the panel alone.
        for (cImage* img : {panel_[size_t(p)], panelBlock_[size_t(p)]})
            if (img && r) img->SetPosition(float(r->x), float(r->y));
        if (panel_[size_t(p)] && r)
            panel_[size_t(p)]->SetColor(r->red, r->green, r->blue, r->alpha);
    }

    // 25-27. The leave confirmation and the option panel.
    buttons_[10] = LoadButtonAt("Alert_Yes.src", "Alert\\Alert_Yes", 10, false);
    buttons_[11] = LoadButtonAt("Alert_No.src", "Alert\\Alert_No", 11, false);
    alert_ = Picture("Alert.src");
    // Uses the second digit picture of seat 0 from step 16, with room for 10 digits.
    alertNumber_ = lib_->LoadNumberImage(seat_[0].result[1], 10, 0, 2, 0, false, kKey, kFormat);
    if (alertNumber_) alertNumber_->SetAppear(309, 256);
    buttonPanel_ = PictureAt("ButtonPanel.src", "Operater\\ButtonPanel", false);
    if (buttonPanel_) buttonPanel_->SetVisible(false);

    // 28. Continue-dealer displays by position.
    for (int p = 0; p < 4; ++p) {
        // Position 0 loads the picture and digits and the others copy them, so the loop must start
        // at 0. Each position has its own two places, and both displays stay hidden for now.
        continueChun_[size_t(p)] = p ? Copy(continueChun_[0]) : Picture("ContinueChun.src");
        continueNumber_[size_t(p)] =
            p ? lib_->LoadNumberImage(continueNumber_[0], 2, 1, 0, 0, false, kKey, kFormat)
              : Number("UserNumber_0.src", 2, 1, 0, 0);
        if (const ScreenImageRecord* r =
                FindPlace(PositionPlace("ContinueChun", p, "ContinueChun"));
            r && continueChun_[size_t(p)])
            continueChun_[size_t(p)]->SetPosition(float(r->x), float(r->y));
        if (const ScreenImageRecord* r =
                FindPlace(PositionPlace("ContinueChun", p, "UserNumber_0"));
            r && continueNumber_[size_t(p)])
            continueNumber_[size_t(p)]->SetAppear(r->x, r->y);
        if (continueChun_[size_t(p)]) continueChun_[size_t(p)]->SetVisible(false);
        if (continueNumber_[size_t(p)]) continueNumber_[size_t(p)]->SetVisible(false);
    }

    // 29. The exit hint; a room of 99 plays over turns: its own picture from
    // the start and no auto-play.
    state.overTurn = lib_->GetGameParam(0) == 99;
    exitHint_ = PictureAt(state.overTurn ? "OverTurn.src" : "ExitHint.src",
                          "Infomation\\ExitHint\\ExitHint");
    if (exitHint_) exitHint_->SetVisible(state.overTurn);
    if (state.overTurn)
        for (int n : {12, 13})
            if (buttons_[size_t(n)]) buttons_[size_t(n)]->SetEnable(false);
    exitNumber_ = Number("ExitNumber.src", 2, 0, 1, 0);
    if (const ScreenImageRecord* r = FindPlace("Infomation\\ExitHint\\ExitNumber");
        r && exitNumber_)
        exitNumber_->SetAppear(r->x, r->y), exitNumberX_ = r->x;
    if (exitNumber_) exitNumber_->SetVisible(false);

    // 30. Every character idles.
    for (int s = 0; s < 4; ++s) SetCharacterMotion(s, positionOfSeat(s), kMotionIdle);

    // 31. The wait animation and the three exit texts.
    waitData_ = lib_->LoadQuorveAnimate("WaitData.ani", 300, 275);
    if (waitData_) waitData_->SetVisible(false);
    for (cImage*& t : exitText_) t = Text();

    // 32. The win flash, its second layer and the result mark.
    thunder_ = lib_->LoadQuorveAnimate("Thunder.ani", 0, 0);
    thunder2_ = lib_->LoadQuorveAnimate(thunder_, 0, 0);
    // Both layers come from the same animation; the second plays motion 1 over it.
    if (thunder2_) thunder2_->SetMotionNo(1);
    finalMark_ = lib_->LoadQuorveAnimate("FinalMark.ani", 0, 0);
    for (cAnimate* a : {thunder_, thunder2_, finalMark_})
        if (a) a->SetVisible(false);
    // Set last, so that SeatPanel and TablePictures stay inactive while objects are still missing.
    // LoadSeat calls the unguarded helpers directly for that reason.
    loaded_ = true;
}

// Fills one seat: its position in both directions, texts, character and voice. The look of the
// seat must already be set by LoadTable's second step.
void TableScreen::LoadSeat(TableState& state, int seat, int c) {
    SeatModel& m = state.seats[size_t(seat)];
    Seat& st = seat_[size_t(seat)];
    // Turns the falling counter into a position: c = -1 gives 3 and c = -3 gives 1. Values below
    // -4 would give a negative index.
    const int position = (c + 4) % 4;
    m.position = position;
    state.positionSeat[size_t(position)] = seat;
    m.moneyAtLoad = m.money = lib_->GetPlayerMoney(seat);
    st.name = Text(), st.money = Text(), st.scoreName = Text(), st.scoreMoney = Text();
    // The texts are placed before they get their words; SetText keeps the position across its
    // reload.
    PlaceSeatPanel(state, seat);
    const char* name = lib_->GetPlayerName(seat);
    m.name = name ? name : "";
    // Passes the library's own pointer, so a null name still reads as missing and gets the
    // numbered fallback, while m.name stores it as empty.
    ShowSeatName(state, seat, name);
    ShowSeatMoney(state, seat);

    // The character, its second layer and its voice (none at the own seat).
    const std::string look = CharacterName(SeatLook{st.male, st.characterNumber});
    const std::string source = lib_->GetSourcePath() ? lib_->GetSourcePath() : "";
    // The own seat has no figure behind the table. Code that uses character or layer must
    // therefore allow for null.
    if (position != 0) {
        st.character = lib_->LoadQuorveAnimate(CharacterFile(source, look, false).c_str(),
                                               kStand[position][0], kStand[position][1]);
        st.layer = lib_->LoadQuorveAnimate(CharacterFile(source, look, true).c_str(),
                                           kStand[position][0], kStand[position][1]);
    }
    const std::string voice = VoiceName(st.male, st.characterNumber, state.alternative);
    lib_->SoundLoad(VoiceSlot(seat), VoiceFile(voice).c_str());
    st.clips.reset();
    std::string clipFile = source + "/" + VoiceClipFile(voice);
    // Turns the backslashes of the joined path into forward slashes, including those in the source
    // path.
    for (char& ch : clipFile)
        if (ch == '\\') ch = '/';
    if (FILE* f = std::fopen(clipFile.c_str(), "rb")) {
        std::string text(4096, '\0');
        // Reads at most 4096 bytes and shrinks the text to what was really read, so the parser
        // sees no padding zeros.
        text.resize(std::fread(text.data(), 1, text.size(), f));
        std::fclose(f);
        st.clips = ParseVoiceClips(text);
    }
    // Covers both a file that would not open and one that could not be parsed. The seat is kept
    // without clips, and a debug message is written.
    if (!st.clips) win::OutputDebugString("voice clips not read: " + clipFile);
}

// Moves the panel texts to the layout of the seat's current position, so the position in the state
// must be set first. The words are left alone.
void TableScreen::PlaceSeatPanel(const TableState& state, int seat) {
    const int position = state.seats[size_t(seat)].position;
    Seat& st = seat_[size_t(seat)];
    auto place = [&](cImage* img, const char* name) {
        const ScreenImageRecord* r = FindPlace(InfoPlaceName(position, name));
        if (img && r) img->SetPosition(float(r->x), float(r->y));
    };
    place(st.name, "Name");
    place(st.money, "Money");
    // The own position is skipped before the lookup, so no message box appears for an AI place
    // there.
    if (position != 0) place(st.ai, "AI");
}

// The panel and the score board show the name differently: without a name the panel gets the
// numbered fallback and the board an empty text.
void TableScreen::ShowSeatName(const TableState& state, int seat, const char* name) {
    Seat& st = seat_[size_t(seat)];
    const int position = state.seats[size_t(seat)].position;
    SetText(st.name, st.nameText, SeatNameText(position, seat, name), 10, 0xFFFFFF, 0, Font());
    SetText(st.scoreName, st.scoreNameText, name ? name : "", 14, 0, 0xFFFFFF, nullptr);
}

// Draws the same amount twice: in the panel with the prefix for its position, on the score board
// as a bare number in red, which is 0xFF in a COLORREF.
void TableScreen::ShowSeatMoney(const TableState& state, int seat) {
    Seat& st = seat_[size_t(seat)];
    const SeatModel& m = state.seats[size_t(seat)];
    SetText(st.money, st.moneyText, SeatMoneyText(m.position, m.money), 10, 0xFFFFFF, 0, Font());
    SetText(st.scoreMoney, st.scoreMoneyText, std::to_string(m.money), 14, 0xFF, 0xFFFFFF, nullptr);
}

// Brings a seat's display in line with the state after its position, name, money or wind has
// changed. Seats outside 0-3 are ignored.
void TableScreen::SeatPanel(const TableState& state, int seat) {
    if (!loaded_ || seat < 0 || seat > 3) return;
    PlaceSeatPanel(state, seat);
    const SeatModel& m = state.seats[size_t(seat)];
    // An empty stored name is turned back into null, since that is what makes the panel show the
    // fallback.
    ShowSeatName(state, seat, m.name.empty() ? nullptr : m.name.c_str());
    ShowSeatMoney(state, seat);
    Seat& st = seat_[size_t(seat)];
    // The plate sits at its position's seat place once the winds are drawn.
    if (st.plate) {
        // Uses the silent lookup, so a missing plate place leaves the plate where it is without a
        // message. The wind is masked to the four cells of the plate.
        if (const auto at = Place(InfoPlaceName(m.position, "Seat")))
            st.plate->SetPosition(float(at->first), float(at->second));
        st.plate->SetIndexNo(m.wind & 3);
    }
    if (st.character) {
        st.character->SetAppear(kStand[m.position][0], kStand[m.position][1]);
        if (st.layer) st.layer->SetAppear(kStand[m.position][0], kStand[m.position][1]);
    }
}

void TableScreen::TablePictures(const TableState& state) {
    if (!loaded_) return;
    // The server's picture numbers are not kept by the table; the
    // alternative presentation always takes table 0.
    const int bg = 0, table = 0;
    // The picture is read again only when its number differs from the one last loaded, so repeated
    // calls do not go back to the file.
    if (bg != backgroundNumber_)
        background_ = Picture(Fmt("BackGround_%d.src", bg).c_str()), backgroundNumber_ = bg;
    if (table != tableNumber_)
        table_ = Picture(Fmt("Table_%d.src", table).c_str()), tableNumber_ = table;
    static const char* kNumbers[3] = {"Infomation\\WaterNo", "Infomation\\Tie", "Infomation\\Di"};
    // The values stand in the same order as the place names above, and index k joins the two lists
    // and the number images.
    const int values[3] = {state.serial, state.tie, state.di};
    for (int k = 0; k < 3; ++k) {
        cNumberImage* n = tableNumbers_[size_t(k)];
        if (!n) continue;
        // A missing place is reported and leaves the number at its old position; it still gets its
        // value and is shown.
        if (const ScreenImageRecord* r = FindPlace(kNumbers[k])) n->SetAppear(r->x, r->y);
        n->SetNumber(values[k]);
        n->SetVisible(true);
    }
}

}  // namespace mahjong::screen
