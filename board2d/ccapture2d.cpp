/*
 * Shows the captured pieces of the current game in two rows, using the piece pictures of a
 * reference board. A repaint chooses the picture sheet, orders the captured codes with
 * CapturedDrawOrder, turns them into pixel places with CapturedPlaces and draws one cell at each
 * place. Menu commands change the spacing or the stored order setting and then ask for a repaint,
 * so the places are worked out afresh at each drawing.
 */
#include "board2d/ccapture2d.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "board2d/cechiquierwindow.h"
#include "board2d/clockdrawing.h"
#include "board2d/cspritebitmap.h"
#include "board2d/toolwindowshell.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

CToolWindow* g_captured2DWindow = nullptr;

namespace {

CEchiquierWindow* board2D(int slot) {
    return IsBoard2D(slot) ? dynamic_cast<CEchiquierWindow*>(g_boards2D[slot]) : nullptr;
}

// The built-in pictures for a 3D reference board, made once.
CSpriteBitmap* builtInPieces() {
    static std::unique_ptr<CSpriteBitmap> sheet = std::make_unique<CSpriteBitmap>(nullptr, "121", 6, 2, true, false);
    return sheet.get();
}

} // namespace

std::vector<int> CapturedDrawOrder(const int32_t* list, int count, int mode) {
    // The count is held to 0 to 32, so the list must have that many readable entries; a negative
    // count gives an empty order.
    std::vector<int> order(list, list + std::clamp(count, 0, 32));
    if (mode == 1) std::stable_sort(order.begin(), order.end(), std::greater<>());
    if (mode == 2) std::stable_sort(order.begin(), order.end());
    return order;
}

std::vector<CapturedPlace> CapturedPlaces(const std::vector<int>& order, int w, int h, int clientWidth) {
    std::vector<CapturedPlace> out;
    int counters[2] = {0, 0};
    for (int code : order) {
        const int row = code > 16 ? 1 : 0;
        int& n = counters[row];
        // A piece that does not fit leaves n unchanged, so later codes of that row are skipped
        // too, while the other row goes on. With w 40 and clientWidth 160 the sums are 60, 100,
        // 140 and 180: three pieces go to x 10, 50 and 90, and the fourth is dropped.
        if ((n + 1) * w + 20 >= clientWidth) continue;
        out.push_back({code, 10 + n * w, 10 + row * h});
        ++n;
    }
    return out;
}

CCapture2D::CCapture2D() : CToolWindow(&g_captured2DWindow, "Captured pieces") {
    setMinimumSize(120, 70);
    // With this attribute Qt does not clear the background first, so paint has to fill the whole
    // window before it can return early.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCapture2D::OnCreate() {
    CEchiquierWindow* b = board2D(g_current2D);
    cellWidth_ = b && b->PieceSheet() ? b->PieceSheet()->CellWidth() : -1;
    if (b && b->PieceSheet()) resize(160, 2 * b->PieceSheet()->CellHeight() + 40);
}

void CCapture2D::ApplyLanguage() {
    std::string title = ToolText(46);
    if (g_currentGame >= 0) title += " : " + GameNumberText(g_currentGame);
    setWindowTitle(QString::fromStdString(title));
}

void CCapture2D::paint(QPainter& p) {
    p.fillRect(rect(), kClockBlue);
    // The reference board: the current 2D one, else the current 3D one,
    // else the 2D one current before.
    CSpriteBitmap* sheet = nullptr;
    if (CEchiquierWindow* b = board2D(g_current2D))
        sheet = b->PieceSheet();
    else if (IsBoard3D(g_current3D))
        sheet = builtInPieces();
    else if (CEchiquierWindow* before = board2D(g_previous2DBoard))
        sheet = before->PieceSheet();
    if (!sheet || !HasCurrentGame()) return;
    const CPartie& g = *g_games[g_currentGame];
    // Compact mode halves only the step from piece to piece; the row height stays, and more pieces
    // fit in a row.
    const int w = compact_ ? sheet->CellWidth() / 2 : sheet->CellWidth(), h = sheet->CellHeight();
    cellWidth_ = w;
    QImage image(size(), QImage::Format_RGB32);
    image.fill(kClockBlue);
    pm::gdi::DeviceContext dc(&image);
    const auto order = CapturedDrawOrder(g.captured, g.capturedCount, ToolValue(ToolSetting::CapturedOrder));
    // Codes 1 to 6 use cells 0 to 5 of the sheet, and codes from 17 use cells from 6, as 17 - 11 =
    // 6.
    for (const CapturedPlace& c : CapturedPlaces(order, w, h, width()))
        sheet->Draw(dc, c.x, c.y, c.code > 16 ? c.code - 11 : c.code - 1);
    p.drawImage(0, 0, image);
}

void CCapture2D::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p);
}

QImage CCapture2D::Picture() {
    QImage img(size(), QImage::Format_RGB32);
    QPainter p(&img);
    paint(p);
    return img;
}

void CCapture2D::OnCommand(int command) {
    // The compact flag belongs to this window and starts off, while the order goes into the tool
    // settings: command 102 stores mode 1.
    if (command == 100) compact_ = !compact_;
    else if (command >= 101 && command <= 103) SetToolValue(ToolSetting::CapturedOrder, command - 101);
    update();
}

void CCapture2D::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    auto add = [&](int row, int command, bool ticked) {
        QAction* a = menu.addAction(QString::fromStdString(ToolText(row)));
        a->setCheckable(true);
        a->setChecked(ticked);
        QObject::connect(a, &QAction::triggered, [this, command] { OnCommand(command); });
    };
    add(45, 100, compact_);
    menu.addSeparator();
    const int mode = ToolValue(ToolSetting::CapturedOrder);
    for (int i = 0; i < 3; ++i) add(240 + i, 101 + i, mode == i);
    pm::ui::execPopupMenu(menu, e->globalPos() - QPoint(menu.sizeHint().width() / 2, 0));
}
