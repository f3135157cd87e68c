// RenderFrame: the table drawn from its state, in the order that makes the
// tiles of a perspective table overlap (the later drawn lies on top).
#include <algorithm>

#include "PawnLogic.h"
#include "TableScreen.h"
#include "text/Big5.h"

namespace mahjong::screen {

namespace {
// The three Draw overloads skip null and hidden objects, so callers can pass optional pictures
// unchecked and control them by visibility alone.
void Draw(cImage* i) {
    if (i && i->GetVisible()) i->Render();
}
void Draw(cAnimate* a) {
    if (a && a->GetVisible()) a->Render();
}
void Draw(cNumberImage* n) {
    if (n && n->GetVisible()) n->Render();
}
void Show(cImage* i, bool on) {
    if (i) i->SetVisible(on);
}
// Sets full colour as well as grey, so an image that was grey in the last frame recovers once its
// flag is cleared.
void Grey(cImage* i, bool grey) {
    if (!i) return;
    const int c = grey ? 128 : 255;
    i->SetColor(c, c, c, 255);
}
// The face over a body at the front positions takes the set of the body's
// column; the side sheets hold one set.
int FaceOver(cImage* body, int position, TileCode t) {
    // At positions 1 and 3 the tile code is itself the cell. Elsewhere the result depends on the
    // body's current cell and draw flag, so the body's cell must be set before this is called.
    if (position == 1 || position == 3) return t;
    return FaceCell(body->GetIndexNo(), body->GetDrawFlag() != 0, t);
}
constexpr int kFaceUp = 22;  // face-down cell + 22
constexpr int kLook = 11;    // the wall's second look
constexpr int kRaise = 20;   // a chosen own tile stands this much higher
// Indexed by wind number, whose order differs from the tile codes: wind 1 is tile 32 and wind 2 is
// tile 31.
constexpr int kWindTiles[4] = {30, 32, 31, 33};
}  // namespace

// Copies the state into the long-lived image objects and renders them back to front. Leaving and
// the seat draw are screens of their own that return early; otherwise the tiles, overlays,
// settlement and top layer follow. Moving a call changes what covers what.
void TableScreen::RenderFrame(const TableState& state) {
    if (!loaded_) return;  // nothing is drawn before the first logic frame
    for (int n = 0; n < kTableButtonCount; ++n)
        if (buttons_[size_t(n)]) buttons_[size_t(n)]->SetVisible(state.buttons.shown[size_t(n)]);

    // 1. Leaving: the leave dialog only.
    if (state.flags & kFlagLeaving) {
        Draw(exitBg_);
        for (int k = 0; k < 3; ++k) {
            cImage* t = exitText_[size_t(k)];
            SetText(t, exitTextShown_[size_t(k)], state.exitTexts[size_t(k)], 20, 0xFFFFFF, 0,
                    text::B5("細明體").c_str());
            if (t)
                t->SetPosition(float(state.exitPlaces[size_t(k)].first),
                               float(state.exitPlaces[size_t(k)].second));
            Draw(t);
        }
        // Undoes the visibility set at the start of the function, so no button stays shown beside
        // the leave dialog.
        for (cButton* b : buttons_)
            if (b) b->SetVisible(false);
        return;
    }

    // 2. The room, the characters behind the table, the table.
    Draw(background_);
    // The effect goes first so that it lies behind its character, and the table drawn afterwards
    // covers the lower part of both where they overlap.
    for (int s = 0; s < 4; ++s) {
        Draw(seat_[size_t(s)].effect);
        Draw(seat_[size_t(s)].character);
    }
    Draw(table_);
    for (cNumberImage* n : tableNumbers_) Draw(n);

    // 3. Before the seats are drawn: the seat draw only.
    if (!state.seatsDrawn) {
        Draw(selectPanel_);
        DrawDice(state);
        DrawSeatDraw(state);
        if (state.flags & kFlagDiceRolling) Draw(diceBox_);
        DrawSecondLayers(state);
        DrawSeatPanels(state);
        if (state.overTurn) Draw(exitHint_);
        return;
    }

    // 4. Hands, walls and discards, far to near.
    DrawHand(state, 2);
    DrawHand(state, 1);
    DrawHand(state, 3);
    DrawWall(state, 1, false);
    DrawWall(state, 2, true);
    DrawWall(state, 3, false);
    // The own discards come last of the four, then the own wall and the own hand, which stand
    // nearer to the viewer.
    for (int p : {2, 1, 3, 0}) DrawDiscards(state, p);
    DrawWall(state, 0, true);
    DrawHand(state, 0);
    // Must follow DrawHand for position 0, which renders the tile bodies these faces lie on.
    DrawOwnFaces(state);

    // 5. What stands over the tiles.
    DrawSecondLayers(state);
    for (int p = 0; p < 4; ++p) {
        cAnimate* a = autoIndicator_[size_t(p)];
        const bool on = state.seats[size_t(state.positionSeat[size_t(p)] & 3)].autoIndicator;
        // The animation is started or hidden only when the state differs from the remembered
        // value, so Play is not called again on every frame.
        if (a && on != indicatorOn_[size_t(p)]) {
            if (on) a->SetMotionNo(p), a->Play();
            a->SetVisible(on);
        }
        indicatorOn_[size_t(p)] = on;
        Draw(a);
    }
    DrawDice(state);
    // Drawn after the dice so that the box lies over them.
    if (state.flags & kFlagDiceRolling) Draw(diceBox_);
    for (int k = 0; k < 2; ++k) {
        cImage* r = round_[size_t(k)];
        if (!r) continue;
        // The hand number splits into a group of four and a place within it: hand 6 shows cell 1
        // in the first picture and cell 2 in the second.
        r->SetIndexNo(k == 0 ? (state.handNumber / 4) & 3 : state.handNumber & 3);
        r->SetVisible(true);
        Draw(r);
    }
    Draw(finger_);
    // A panel whose status has turned false is hidden here; the hint tile below copies the panel's
    // visibility, so both vanish in the same frame.
    if (hintPanel_ && hintPanel_->GetVisible() && !hintPanel_->GetStatus())
        hintPanel_->SetVisible(false);
    Draw(hintPanel_);
    Show(hintTile_, hintPanel_ && hintPanel_->GetVisible());
    Draw(hintTile_);
    Draw(characterTin_);
    if (talkBlock_ && talkBlock_->GetVisible() && !talkBlock_->GetStatus())
        talkBlock_->SetVisible(false);
    Draw(talkBlock_);
    DrawSeatPanels(state);
    // The dealer is the seat whose wind equals dealerWind. If no seat matches, the position stays
    // -1 and no streak is shown; a streak of 0 is hidden too.
    int dealerPosition = -1, streak = 0;
    for (const SeatModel& m : state.seats)
        if (m.wind == state.dealerWind) dealerPosition = m.position, streak = m.dealerStreak;
    for (int p = 0; p < 4; ++p) {
        const bool on = p == dealerPosition && streak > 0;
        Show(continueChun_[size_t(p)], on);
        if (cNumberImage* n = continueNumber_[size_t(p)]) n->SetVisible(on), n->SetNumber(streak);
        Draw(continueChun_[size_t(p)]);
        Draw(continueNumber_[size_t(p)]);
    }
    const bool settlement = state.flags & kFlagSettlement;
    Show(exitHint_, state.overTurn || settlement);
    // During overTurn the hint keeps the cell it already has. Otherwise cell 0 stands for hands
    // still to come and cell 1 for none left.
    if (exitHint_ && !state.overTurn) exitHint_->SetIndexNo(state.settlement.handsLeft > 0 ? 0 : 1);
    Draw(exitHint_);
    if (!state.overTurn && exitNumber_) {
        exitNumber_->SetVisible(settlement && state.settlement.handsLeft > 0);
        exitNumber_->SetNumber(state.settlement.handsLeft);
        Draw(exitNumber_);
    }

    // 6. The settlement.
    if (settlement) DrawSettlement(state);

    // 7. Flashes, the option panel, the timer, the leave confirmation.
    DrawTop(state);
}

void TableScreen::DrawSeatDraw(const TableState& state) {
    for (int k = 0; k < 4; ++k) {
        const SeatDrawTile& d = state.seatDraw[size_t(k)];
        cImage *b = drawBody_[size_t(k)], *f = drawFace_[size_t(k)];
        // Skipping is enough to make a tile vanish, since nothing else in the frame renders these
        // images.
        if (!b || !f || !d.visible) continue;
        b->SetIndexNo(drawFrame_[size_t(k)] + (d.faceUp ? kFaceUp : 0));
        b->SetPosition(float(d.x), float(d.y));
        b->SetVisible(true);
        // Comes after the body's SetIndexNo because FaceOver reads that cell. Position 0 selects
        // the front set of faces.
        f->SetIndexNo(FaceOver(b, 0, kWindTiles[d.wind & 3]));
        f->SetPosition(float(d.labelX), float(d.labelY));
        f->SetVisible(d.faceUp);
        Draw(b);
        Draw(f);
    }
}

void TableScreen::DrawDice(const TableState& state) {
    // Both flags are needed: while only the rolling flag is set, RenderFrame still draws the box
    // but no dice.
    if (!(state.flags & kFlagDiceRolling) || !(state.flags & kFlagDiceShown)) return;
    Draw(diceBottom_);
    for (int k = 0; k < 3; ++k)
        if (cImage* d = dice_[size_t(k)]) {
            // The clamp keeps the cell in 0-5 even for a die that has no value yet: 0 counts as 1
            // and gives cell 0.
            d->SetIndexNo(std::clamp(state.dice[size_t(k)], 1, 6) - 1);
            Draw(d);
        }
}

// Walks the list from HandOrder and draws each body directly followed by its face, so that a later
// tile covers both. Slots 0-16 of the hand's images are tiles, 17-24 flowers and 25-29 the fourth
// tiles of kongs. Faces of the own standing tiles are left to DrawOwnFaces.
void TableScreen::DrawHand(const TableState& state, int position) {
    const int seat = state.positionSeat[size_t(position)] & 3;
    const SeatModel& m = state.seats[size_t(seat)];
    const bool own = seat == state.ownSeat;
    Hand& h = hand_[size_t(position)];
    std::array<MeldLook, 5> melds{};
    for (int j = 0; j < 5; ++j) melds[size_t(j)] = {m.meldKind[size_t(j)], m.meldShown[size_t(j)]};
    const int meldCount = std::clamp(m.melds, 0, 5);
    // The limits match the image slots, so a count out of range in the state cannot index past
    // them.
    const int tiles = std::clamp(m.tiles, 0, 17), flowers = std::clamp(m.flowers, 0, 8);
    for (const HandItem& item : HandOrder(position, tiles, flowers)) {
        const int i = item.index;
        if (item.part == HandPart::Tile) {
            cImage *body = h.body[size_t(i)], *face = h.face[size_t(i)];
            if (!body) continue;
            // Showing the whole hand (faceUp) treats each tile as laid down, which also switches
            // off raising.
            const bool laid = m.laidDown[size_t(i)] || m.faceUp;
            const bool raised = own && !laid && state.raised[size_t(i)];
            ApplyPlace(body,
                       laid ? places_.handSit.At(position, i) : places_.handStand.At(position, i),
                       raised ? -kRaise : 0);
            // A concealed kong lies face down.
            const bool concealed = i / 3 < meldCount && melds[size_t(i / 3)].kind == 2 &&
                                   !melds[size_t(i / 3)].shown && !m.faceUp;
            // Lowers the cell the body has after ApplyPlace, so it must stay behind that call.
            // Slot i belongs to meld i / 3; slot 16 gives 5, which is never below meldCount, so
            // melds is not read past its end.
            if (laid && concealed) body->SetIndexNo(body->GetIndexNo() - kFaceUp);
            Grey(body, own && state.greyed[size_t(i)]);
            // A hidden tile leaves a gap: its slot is kept and the others do not move up.
            if (m.hidden[size_t(i)]) continue;
            body->Render();
            // With faceUp a meld count of 0 is passed, which disables the concealed-kong test in
            // HandFaceShown, so those faces appear as well.
            if (face && HandFaceShown(i, laid, m.faceUp ? 0 : meldCount, melds.data())) {
                ApplyPlace(face, places_.sitFace.At(position, i));
                face->SetIndexNo(FaceOver(body, position, m.hand[size_t(i)]));
                face->Render();
            }
        } else if (item.part == HandPart::Flower) {
            // Flowers are not placed here; they keep the position their images already have, and
            // only the face cell is set.
            cImage *body = h.body[size_t(17 + i)], *face = h.face[size_t(17 + i)];
            if (!body || !face) continue;
            body->Render();
            face->SetIndexNo(FaceOver(body, position, m.flowerTiles[size_t(i)]));
            face->Render();
        } else {
            // HandOrder lists kong entries without knowing the melds, so entries that are no kong,
            // or lie beyond the meld count, drop out here.
            if (i >= meldCount || melds[size_t(i)].kind != 2) continue;
            cImage *body = h.body[size_t(25 + i)], *face = h.face[size_t(25 + i)];
            if (!body || !face) continue;
            const TilePlace* place = places_.kongBody.At(position, i);
            // The own player sees the fourth tile of a concealed kong although its three other
            // tiles lie face down; other seats see it once the meld is shown or the hand is face
            // up.
            const bool faceShown = KongFaceShown(melds[size_t(i)], own) || m.faceUp;
            ApplyPlace(body, place);
            if (!faceShown) body->SetIndexNo(body->GetIndexNo() - kFaceUp);
            body->Render();
            if (!faceShown) continue;
            // A negative kongTile means no separate tile is stored, and the first tile of the meld
            // stands in: meld 2 reads hand slot 6.
            const TileCode t =
                m.kongTile[size_t(i)] >= 0 ? m.kongTile[size_t(i)] : m.hand[size_t(3 * i)];
            face->SetIndexNo(FaceCell(body->GetIndexNo(), body->GetDrawFlag() != 0, t));
            face->Render();
        }
    }
}

// Draws the faces of the own standing tiles in a pass of its own. Laid-down tiles are skipped
// because DrawHand has already given them a face.
void TableScreen::DrawOwnFaces(const TableState& state) {
    const SeatModel& m = state.Own();
    const Hand& h = hand_[0];
    for (int i = 0; i < std::clamp(m.tiles, 0, 17); ++i) {
        cImage* f = ownFace_[size_t(i)];
        if (!f || m.hidden[size_t(i)] || m.laidDown[size_t(i)] || m.faceUp) continue;
        if (!h.body[size_t(i)] || !h.body[size_t(i)]->GetVisible()) continue;
        // Raised and greyed exactly as DrawHand does with the body; if one changes without the
        // other, face and body come apart.
        ApplyPlace(f, places_.ownStandFace.At(0, i), state.raised[size_t(i)] ? -kRaise : 0);
        f->SetIndexNo(m.hand[size_t(i)]);
        Grey(f, state.greyed[size_t(i)]);
        f->Render();
    }
}

void TableScreen::DrawWall(const TableState& state, int position, bool split) {
    // Comes with the lower layer (1) first, so the upper tiles (0) land on top.
    for (const WallSlot& w : WallOrder(split)) {
        cImage* t = wall_[size_t(position)][size_t(w.layer == 0 ? 0 : 1)][size_t(w.stack)];
        const WallTile tile{position, w.stack, w.layer};
        if (!t || !state.wall.Standing(tile)) continue;
        const TilePlace* place = w.layer == 0 ? places_.wallHigh.At(position, w.stack)
                                              : places_.wallLow.At(position, w.stack);
        // Brings the placed cell back to the first look, whichever look the layout holds: frame 13
        // gives base 2, drawn as 2 or 13, and frame 5 gives 5 or 16. A missing place counts as
        // base 0.
        const int base = place && place->frame > 10 ? place->frame - kLook
                         : place                    ? place->frame
                                                    : 0;
        t->SetIndexNo(state.wall.FirstLook(tile) ? base : base + kLook);
        t->Render();
    }
}

void TableScreen::DrawDiscards(const TableState& state, int position) {
    const SeatModel& m = state.seats[size_t(state.positionSeat[size_t(position)] & 3)];
    const Hand& h = hand_[size_t(position)];
    for (int i = 0; i < std::clamp(m.discards, 0, 20); ++i) {
        cImage *b = h.discardBody[size_t(i)], *f = h.discardFace[size_t(i)];
        // The place is needed for its frame alone, which selects the face cell below; without one
        // the discard is not drawn.
        const TilePlace* place = places_.discardFace.At(position, i);
        if (!b || !f || !place) continue;
        const bool grey = m.discardGrey[size_t(i)];
        Grey(b, grey);
        Grey(f, grey);
        b->Render();
        f->SetIndexNo(DiscardFaceCell(place->frame, m.discardTiles[size_t(i)]));
        f->Render();
    }
}

void TableScreen::DrawSecondLayers(const TableState& state) {
    for (int s = 0; s < 4; ++s) {
        const Seat& st = seat_[size_t(s)];
        if (!st.mirrored || !st.layer || !st.character || !st.character->GetVisible()) continue;
        // Copying the cell each frame keeps the overlay in step with the character's animation. It
        // is drawn after the tiles, so this layer can reach over them.
        st.layer->SetIndexNo(st.character->GetIndexNo());
        st.layer->Render();
    }
}

void TableScreen::DrawSeatPanels(const TableState& state) {
    // Starts at 1 because the own position has no panel of this kind.
    for (int p = 1; p < 4; ++p) {
        Draw(panel_[size_t(p)]);
        Draw(panelBlock_[size_t(p)]);
    }
    if (dealerMark_) {
        // Hidden first and shown again only for the seat holding the dealer's wind, so a mark from
        // an earlier frame never stays. It stands 2 pixels right of the plate and 2 above: a plate
        // at x 100, 30 wide, puts it at 132.
        dealerMark_->SetVisible(false);
        for (int s = 0; s < 4; ++s) {
            const SeatModel& m = state.seats[size_t(s)];
            if (!state.seatsDrawn || m.wind != state.dealerWind || !seat_[size_t(s)].plate)
                continue;
            cImage* plate = seat_[size_t(s)].plate;
            dealerMark_->SetIndexNo(state.dealerWind & 3);
            dealerMark_->SetPosition(plate->GetX() + float(plate->GetCellWidth()) + 2,
                                     plate->GetY() - 2);
            dealerMark_->SetVisible(true);
        }
        Draw(dealerMark_);
    }
    for (int s = 0; s < 4; ++s) {
        const SeatModel& m = state.seats[size_t(s)];
        Seat& st = seat_[size_t(s)];
        ShowSeatName(state, s, m.name.empty() ? nullptr : m.name.c_str());
        ShowSeatMoney(state, s);
        Draw(st.name);
        Draw(st.money);
        Show(st.plate, state.seatsDrawn);
        if (st.plate) st.plate->SetIndexNo(m.wind & 3);
        Draw(st.plate);
        // Marks computer players at the other positions; the own seat never gets the mark.
        Show(st.ai, m.computer && m.position != 0);
        Draw(st.ai);
    }
}

// Has two phases: until the board is complete only the drawn hand's pictures appear, afterwards
// the score board, the seats' results and the item list.
void TableScreen::DrawSettlement(const TableState& state) {
    if (!(state.flags & kFlagBoardComplete)) {
        // The drawn hand's animation, then the picture that follows it.
        Draw(passRound_);
        Show(passScore_, state.afterDrawPicture);
        Draw(passScore_);
        return;
    }
    Show(passScore_, false);
    Draw(score_);
    for (int p = 0; p < 4; ++p)
        for (cImage* t : hand_[size_t(p)].score) Draw(t);
    for (int s = 0; s < 4; ++s) {
        Seat& st = seat_[size_t(s)];
        Draw(st.head);
        Draw(st.scoreName);
        Draw(st.scoreMoney);
        Draw(st.scorePlate);
        if (!state.settlement.resultShown[size_t(s)]) continue;
        Draw(st.mark);
        // The low bit of the mark's cell picks one of two result images; without a mark the first
        // is used.
        const int m = st.mark ? st.mark->GetIndexNo() & 1 : 0;
        Draw(st.result[size_t(m)]);
        Draw(st.resultPanel);
    }
    const auto& items = state.settlement.items;
    const int first = std::max(0, state.settlement.firstRow);
    // There is one separator and one pair of numbers for the whole list. Hiding them first makes
    // them disappear when item 8 is not among the rows shown.
    Show(tieSeparator_, false);
    for (cNumberImage* n : tieNumber_)
        if (n) n->SetVisible(false);
    // Shows a window of twelve items: with firstRow 5 these are items 5-16. The loop ends at the
    // last item, and rows after it are not drawn.
    for (int row = 0; row < 12; ++row) {
        const size_t n = size_t(first + row);
        if (n >= items.size()) break;
        cImage* item = listItem_[size_t(row)];
        const int code = items[n].first;
        // Codes 0-17 take the even cells and 18-35 the odd ones, so 3 gives 6 and 20 gives 5; from
        // 36 on the code is the cell.
        if (item) item->SetIndexNo(code < 18 ? code * 2 : code < 36 ? (code - 18) * 2 + 1 : code);
        if (listNumber_[size_t(row)]) listNumber_[size_t(row)]->SetNumber(items[n].second);
        Draw(item);
        Draw(listNumber_[size_t(row)]);
        Draw(listMark_[size_t(row)]);
        // Item 8 splits its value in two halves round a separator.
        if (code != 8 || !item || !tieSeparator_ || !tieNumber_[0] || !tieNumber_[1]) continue;
        // Laid out left to right from the item's x. With x 100, a separator 10 wide and a number
        // 20 wide, the halves start at 110 and 140 with the separator at 130. The number's width
        // is read after SetNumber.
        const int y = int(item->GetY()), half = items[n].second / 2;
        const int sepW = tieSeparator_->GetWidth();
        tieNumber_[0]->SetNumber(half);
        tieNumber_[0]->SetAppear(int(item->GetX()) + sepW, y);
        const int sepX = int(item->GetX()) + sepW + tieNumber_[0]->GetWidth();
        tieSeparator_->SetPosition(float(sepX), float(y));
        tieNumber_[1]->SetNumber(half);
        tieNumber_[1]->SetAppear(sepX + sepW, y);
        tieSeparator_->SetVisible(true);
        tieNumber_[0]->SetVisible(true), tieNumber_[1]->SetVisible(true);
    }
    Draw(tieSeparator_);
    for (cNumberImage* n : tieNumber_) Draw(n);
    Draw(scoreDealerMark_);
    if (total_) {
        int sum = 0;
        // Sums the complete list, not just the twelve rows in view, so scrolling leaves the total
        // unchanged.
        for (const auto& [item, value] : items) sum += value;
        total_->SetNumber(sum);
        Draw(total_);
    }
}

void TableScreen::DrawTop(const TableState& state) {
    Draw(thunder2_);
    Draw(thunder_);
    Draw(finalMark_);
    Draw(addFlower_);
    Show(buttonPanel_, state.buttons.optionPanel);
    Draw(buttonPanel_);
    Show(timePanel_, state.timer.pictureShown);
    Draw(timePanel_);
    if (timeNumber_) {
        // The timer has one place during play and another on the settlement board, chosen anew
        // each frame.
        const auto& at = (state.flags & kFlagSettlement) ? timeScore_ : timePlay_;
        timeNumber_->SetAppear(at[0], at[1]);
        // A negative number means no timer: it is hidden, and the value passed on is held at 0.
        timeNumber_->SetVisible(state.timer.number >= 0);
        timeNumber_->SetNumber(std::max(0, state.timer.number));
        Draw(timeNumber_);
    }
    if (state.flags & kFlagLeaveConfirm) {
        // Rendered directly, so the flag alone decides and the images' own visibility does not
        // count.
        if (alert_) alert_->Render();
        if (alertNumber_) alertNumber_->SetNumber(state.penalty), alertNumber_->Render();
    }
    Draw(waitData_);
}

}  // namespace mahjong::screen
