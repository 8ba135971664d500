#pragma once
// A sheet of equal frames drawn with pure black transparent: each frame is
// ANDed through a mask and ORed onto a copy of the screen, and the screen
// under the sprite is kept per frame so that it can move without flicker.
#include "board2d/cdib.h"

#include <QColor>
#include <QPoint>
#include <functional>

class CSpriteBitmap : public CDib {
public:
    CSpriteBitmap(pm::gdi::DeviceContext* dc, const std::string& name, int columns, int rows, bool fromResource,
                  bool fixedSaveSlot);
    // A sheet from a picture in memory (the generator's and the tests' use).
    CSpriteBitmap(QImage sheet, int columns, int rows, bool fixedSaveSlot);

    void Draw(pm::gdi::DeviceContext& dc, int x, int y, int frame);
    void DrawSavingBackground(pm::gdi::DeviceContext& dc, int x, int y, int frame);
    void SaveBackground(pm::gdi::DeviceContext& dc, int x, int y, int frame);
    void RestoreBackground(pm::gdi::DeviceContext& dc, int frame);
    void MoveTo(pm::gdi::DeviceContext& dc, int x, int y, int frame);
    void MoveFar(pm::gdi::DeviceContext& dc, int x, int y, int frame);
    void DrawSilhouette(pm::gdi::DeviceContext& dc, int x, int y, int frame);
    // The frame's shape laid over the screen in a see-through colour.
    void DrawTint(pm::gdi::DeviceContext& dc, int x, int y, int frame, QColor colour);
    void Animate(pm::gdi::DeviceContext& dc, int x, int y, int frame, int saveFrame);

    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    int FrameCount() const { return frameCount_; }
    QPoint LastPosition() const { return last_; }
    const QImage& Mask() const { return mask_; }

    // The frame pacing each sprite step waits for while "Synchro" is on;
    // empty when it is off.
    static void SetSynchro(std::function<void()> wait);

private:
    void build(int columns, int rows);
    QPoint cellOf(int frame) const;
    QPoint saveCellOf(int frame) const;
    bool validFrame(int frame) const { return frame >= 0 && frame < frameCount_ && cellWidth_ > 0 && cellHeight_ > 0; }
    void combine(QImage& target, int x, int y, int frame, bool orSheet) const;

    QImage mask_;
    QImage save_;
    QImage work_;
    QImage doubleWork_;
    bool fixedSlot_ = false;
    QPoint fixedSlotPos_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int perRow_ = 0;
    int frameCount_ = 0;
    QPoint last_;
};
