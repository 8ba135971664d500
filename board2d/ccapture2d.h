#pragma once
// The pieces captured in the current game, drawn with the active board's
// pictures: White's in one row, Black's in the next.
#include <vector>

#include "board2d/ctoolwindow.h"

class CSpriteBitmap;

struct CapturedPlace {
    int code, x, y;
};
// The captured codes in the order of a mode: 0 capture order, 1 largest
// code first, 2 smallest first.
std::vector<int> CapturedDrawOrder(const int32_t* list, int count, int mode);
// Where each one goes with cells w x h; a row stops at the first that does not fit.
std::vector<CapturedPlace> CapturedPlaces(const std::vector<int>& order, int w, int h, int clientWidth);

class CCapture2D : public CToolWindow {
public:
    CCapture2D();
    void ApplyLanguage() override;
    void Refresh(int) override { update(); }
    // 100 compact, 101 to 103 the order modes.
    void OnCommand(int command);
    bool Compact() const { return compact_; }
    QImage Picture();

protected:
    void OnCreate() override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void paint(QPainter& p);
    bool compact_ = false;
    int cellWidth_ = -1;
};

extern CToolWindow* g_captured2DWindow;
