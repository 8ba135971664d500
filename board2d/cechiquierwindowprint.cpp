// The 2D board on paper: while a job prints, the window draws with pictures
// loaded for the job's device and keeps its screen pictures aside.
#include "board2d/boardwindowhost.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/sharedpictures.h"

#include <algorithm>

using pm::gdi::DeviceContext;

void CEchiquierWindow::BeginPrint(pm::print::PrintJob& job) {
    if (printing_) return;
    FinishSlides();
    printing_ = true;
    DeviceContext device(nullptr, job.colorDepth());
    // 1. The piece sheet for the device; the screen's is kept unless none can be had.
    heldPieces_ = std::move(pieces_);
    LoadPieces(piecesFile_, true, &device);
    if (!pieces_) pieces_ = std::move(heldPieces_);
    // 2. The board picture for the device, in a geometry of its own so the
    // window keeps its screen sizes; a missing file gives the plain board of
    // the same squares, as on the screen.
    const std::string found = FindBoardFile(job.colorDepth());
    BoardSetGeometry printGeometry;
    if (CDib* picture =
            g_boardBitmapCache.Load(&device, found.empty() ? boardFile_ : found, printGeometry, false)) {
        heldBoard_ = board_;
        board_ = picture;
    }
    // 3. Pictures go straight to the job's bitmap; no move can be entered meanwhile.
    heldOffscreen_ = OffscreenBitmap;
    OffscreenBitmap = nullptr;
    boardHost().holdUserMoves(game_);
}

void CEchiquierWindow::DrawScaled(pm::print::PrintJob& job, int x, int y, int width, int height) {
    const QSize client = ClientSize();
    QImage picture = pm::gdi::makeBitmap(client.width(), client.height());
    DeviceContext dc(&picture, job.colorDepth());
    DrawAll(dc);
    const int side = std::min(width, height);
    const QRect target = side != 0 ? QRect(x, y, side, side) : QRect(QPoint(x, y), 2 * client);
    job.drawImage(target, picture);
}

void CEchiquierWindow::EndPrint() {
    if (!printing_) return;
    if (heldPieces_) pieces_ = std::move(heldPieces_);
    if (heldBoard_) {
        g_boardBitmapCache.Release(board_);
        board_ = heldBoard_;
        heldBoard_ = nullptr;
    }
    OffscreenBitmap = heldOffscreen_;
    heldOffscreen_ = nullptr;
    printScratch_ = QImage();
    printing_ = false;
    redrawAll();
    boardHost().updateUserTurn(game_);
}
