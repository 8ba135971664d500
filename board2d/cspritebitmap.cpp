/*
 * Draws frames of a sprite sheet with transparency and moves them without leaving traces. build()
 * cuts the sheet into cells and derives a mask; drawing ANDs the mask into a copy of the target,
 * ORs the sheet over it and transfers the result in one go. For moving sprites, save_ holds the
 * background under the sprite and last_ its place, so DrawSavingBackground or SaveBackground comes
 * before MoveTo or RestoreBackground. Both belong to the object, not to a frame, as far as last_
 * goes: one sprite moves at a time.
 */
#include "board2d/cspritebitmap.h"

#include <algorithm>
#include <cstdlib>

using pm::gdi::DeviceContext;
using pm::gdi::Rop;

namespace {
// One wait function shared by all sprites, called just before a move reaches the screen; when
// empty, there is no wait.
std::function<void()> g_synchro;
void pace() {
    if (g_synchro) g_synchro();
}
} // namespace

void CSpriteBitmap::SetSynchro(std::function<void()> wait) { g_synchro = std::move(wait); }

CSpriteBitmap::CSpriteBitmap(DeviceContext* dc, const std::string& name, int columns, int rows, bool fromResource,
                             bool fixedSaveSlot)
    : CDib(dc, name, fromResource), fixedSlot_(fixedSaveSlot) {
    build(columns, rows);
}

CSpriteBitmap::CSpriteBitmap(QImage sheet, int columns, int rows, bool fixedSaveSlot)
    : CDib(std::move(sheet)), fixedSlot_(fixedSaveSlot) {
    build(columns, rows);
}

void CSpriteBitmap::build(int columns, int rows) {
    // Starts more than a cell away from any non-negative place, so a first MoveTo there takes the
    // MoveFar path.
    last_ = QPoint(-width_ - 1, -height_ - 1);
    if (IsEmpty() || columns <= 0 || rows <= 0) return;
    cellWidth_ = width_ / columns;
    cellHeight_ = height_ / rows;
    if (cellWidth_ <= 0 || cellHeight_ <= 0) return;
    // Counted from the cell width, not taken from columns, since the division may round: a width
    // of 100 with 30 columns gives cells of 3 and 33 frames per row.
    perRow_ = width_ / cellWidth_;
    frameCount_ = perRow_ * (height_ / cellHeight_);
    // White where the sheet is exactly RGB(0,0,0), black elsewhere.
    mask_ = pm::gdi::makeBitmap(width_ + 1, height_ + 1);
    for (int y = 0; y < height_; ++y) {
        const auto* sheet = reinterpret_cast<const QRgb*>(bitmap_.constScanLine(y));
        auto* mask = reinterpret_cast<QRgb*>(mask_.scanLine(y));
        for (int x = 0; x < width_; ++x)
            if ((sheet[x] & 0xFFFFFF) == 0) mask[x] = 0xFFFFFFFFu;
    }
    // As large as the sheet, so that each frame can keep its background in its own cell.
    save_ = pm::gdi::makeBitmap(width_, height_);
    work_ = pm::gdi::makeBitmap(cellWidth_, cellHeight_);
    // Two cells each way hold the old and new places together when they are less than a cell
    // apart.
    doubleWork_ = pm::gdi::makeBitmap(2 * cellWidth_, 2 * cellHeight_);
}

// With 6 frames per row and cells of 60 by 60, frame 10 is at (240, 60).
QPoint CSpriteBitmap::cellOf(int frame) const {
    return {(frame % perRow_) * cellWidth_, (frame / perRow_) * cellHeight_};
}

QPoint CSpriteBitmap::saveCellOf(int frame) const { return fixedSlot_ ? fixedSlotPos_ : cellOf(frame); }

// AND the mask's cell and, unless only the silhouette is wanted, OR the
// sheet's cell into target at (x, y).
void CSpriteBitmap::combine(QImage& target, int x, int y, int frame, bool orSheet) const {
    const QPoint c = cellOf(frame);
    pm::gdi::bitBlt(target, x, y, cellWidth_, cellHeight_, mask_, c.x(), c.y(), Rop::SrcAnd);
    if (orSheet) pm::gdi::bitBlt(target, x, y, cellWidth_, cellHeight_, bitmap_, c.x(), c.y(), Rop::SrcPaint);
}

// Leaves save_ and last_ alone, so a sprite drawn this way cannot be taken off with
// RestoreBackground.
void CSpriteBitmap::Draw(DeviceContext& dc, int x, int y, int frame) {
    if (!validFrame(frame) || !dc.valid()) return;
    pm::gdi::bitBlt(work_, 0, 0, cellWidth_, cellHeight_, dc.image(), x, y);
    combine(work_, 0, 0, frame, true);
    dc.bitBlt(x, y, cellWidth_, cellHeight_, work_, 0, 0);
}

void CSpriteBitmap::DrawSavingBackground(DeviceContext& dc, int x, int y, int frame) {
    if (!validFrame(frame) || !dc.valid()) return;
    const QPoint s = saveCellOf(frame);
    // The background must be saved before the sprite is drawn, or the sprite itself would be saved
    // with it.
    pm::gdi::bitBlt(save_, s.x(), s.y(), cellWidth_, cellHeight_, dc.image(), x, y);
    pm::gdi::bitBlt(work_, 0, 0, cellWidth_, cellHeight_, save_, s.x(), s.y());
    combine(work_, 0, 0, frame, true);
    dc.bitBlt(x, y, cellWidth_, cellHeight_, work_, 0, 0);
    last_ = QPoint(x, y);
}

void CSpriteBitmap::SaveBackground(DeviceContext& dc, int x, int y, int frame) {
    if (!validFrame(frame) || !dc.valid()) return;
    const QPoint s = saveCellOf(frame);
    pm::gdi::bitBlt(save_, s.x(), s.y(), cellWidth_, cellHeight_, dc.image(), x, y);
    last_ = QPoint(x, y);
}

void CSpriteBitmap::RestoreBackground(DeviceContext& dc, int frame) {
    if (!validFrame(frame)) return;
    const QPoint s = saveCellOf(frame);
    dc.bitBlt(last_.x(), last_.y(), cellWidth_, cellHeight_, save_, s.x(), s.y());
}

// Moves the sprite by redrawing one rectangle that covers both places, so that no intermediate
// state is seen. It relies on save_ and last_ describing where the sprite is now.
void CSpriteBitmap::MoveTo(DeviceContext& dc, int x, int y, int frame) {
    if (!validFrame(frame) || !dc.valid()) return;
    // 1. Far moves restore the old place separately.
    const int dx = std::abs(last_.x() - x), dy = std::abs(last_.y() - y);
    if (dx >= cellWidth_ || dy >= cellHeight_) return MoveFar(dc, x, y, frame);
    // 2. The union of the old and new places, read from the screen.
    const int left = std::min(last_.x(), x), top = std::min(last_.y(), y);
    // With cells of 60, a move from (100, 100) to (130, 110) gives a rectangle of 90 by 70 at
    // (100, 100), with the old place at (0, 0) and the new one at (30, 10) inside it.
    const int w = cellWidth_ + dx, h = cellHeight_ + dy;
    pm::gdi::bitBlt(doubleWork_, 0, 0, w, h, dc.image(), left, top);
    const QPoint oldAt = last_ - QPoint(left, top), newAt = QPoint(x - left, y - top);
    // 3. Old background back, then the clean background under the new place kept.
    const QPoint s = saveCellOf(frame);
    // Restoring first matters where the places overlap: saving first would keep part of the old
    // sprite as background.
    pm::gdi::bitBlt(doubleWork_, oldAt.x(), oldAt.y(), cellWidth_, cellHeight_, save_, s.x(), s.y());
    pm::gdi::bitBlt(save_, s.x(), s.y(), cellWidth_, cellHeight_, doubleWork_, newAt.x(), newAt.y());
    // 4. The sprite at its new place.
    combine(doubleWork_, newAt.x(), newAt.y(), frame, true);
    // 5-6. One transfer to the screen.
    pace();
    dc.bitBlt(left, top, w, h, doubleWork_, 0, 0);
    last_ = QPoint(x, y);
}

void CSpriteBitmap::MoveFar(DeviceContext& dc, int x, int y, int frame) {
    if (!validFrame(frame) || !dc.valid()) return;
    pm::gdi::bitBlt(work_, 0, 0, cellWidth_, cellHeight_, dc.image(), x, y);
    // The new background waits in doubleWork_ because save_ still holds the old one, needed below
    // to clear the old place.
    pm::gdi::bitBlt(doubleWork_, 0, 0, cellWidth_, cellHeight_, work_, 0, 0);
    combine(work_, 0, 0, frame, true);
    pace();
    dc.bitBlt(x, y, cellWidth_, cellHeight_, work_, 0, 0);
    const QPoint s = saveCellOf(frame);
    dc.bitBlt(last_.x(), last_.y(), cellWidth_, cellHeight_, save_, s.x(), s.y());
    pm::gdi::bitBlt(save_, s.x(), s.y(), cellWidth_, cellHeight_, doubleWork_, 0, 0);
    last_ = QPoint(x, y);
}

// Applies only the mask, which leaves the sprite's shape in black.
void CSpriteBitmap::DrawSilhouette(DeviceContext& dc, int x, int y, int frame) {
    if (!validFrame(frame) || !dc.valid()) return;
    pm::gdi::bitBlt(work_, 0, 0, cellWidth_, cellHeight_, dc.image(), x, y);
    combine(work_, 0, 0, frame, false);
    dc.bitBlt(x, y, cellWidth_, cellHeight_, work_, 0, 0);
}

void CSpriteBitmap::DrawTint(DeviceContext& dc, int x, int y, int frame, QColor colour) {
    if (!validFrame(frame) || !dc.valid()) return;
    pm::gdi::bitBlt(work_, 0, 0, cellWidth_, cellHeight_, dc.image(), x, y);
    const QPoint c = cellOf(frame);
    const int a = colour.alpha();
    for (int row = 0; row < cellHeight_; ++row) {
        const auto* mask = reinterpret_cast<const QRgb*>(mask_.constScanLine(c.y() + row)) + c.x();
        auto* out = reinterpret_cast<QRgb*>(work_.scanLine(row));
        for (int col = 0; col < cellWidth_; ++col) {
            if ((mask[col] & 0xFFFFFF) != 0) continue; // transparent here
            const QRgb under = out[col];
            // Moves each channel toward the colour by alpha / 255: from 100 to 200 with alpha 128
            // gives 100 + 12800 / 255 = 150. Alpha 0 changes nothing and 255 gives the full
            // colour.
            const auto mix = [a](int from, int to) { return from + (to - from) * a / 255; };
            out[col] = qRgb(mix(qRed(under), colour.red()), mix(qGreen(under), colour.green()),
                            mix(qBlue(under), colour.blue()));
        }
    }
    dc.bitBlt(x, y, cellWidth_, cellHeight_, work_, 0, 0);
}

void CSpriteBitmap::Animate(DeviceContext& dc, int x, int y, int frame, int saveFrame) {
    if (!validFrame(frame) || !validFrame(saveFrame)) return;
    fixedSlotPos_ = cellOf(saveFrame);
    // With last_ set to the target, MoveTo sees a distance of 0: it puts the saved background back
    // and draws the new frame over it in a single transfer. The slot set above counts only for
    // sprites with a fixed save slot; others use the frame's own cell.
    last_ = QPoint(x, y);
    MoveTo(dc, x, y, frame);
}
