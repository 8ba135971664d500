// Speed of the 2D drawing: decoding a board picture, composing a board with
// its pieces, and sprite steps as a slide runs them.
#include "bench/benchcommands.h"
#include "board2d/cspritebitmap.h"
#include "platform/gdi/bmpcodec.h"

#include <chrono>
#include <cstdlib>

namespace pmbench {

namespace {
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int runSprites(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: pmbench sprites BOARD.bmp SHEET.bmp [STEPS]\n");
        return 2;
    }
    const int steps = args.size() > 2 ? std::atoi(args[2].c_str()) : 20000;
    // 1. Decoding.
    auto start = std::chrono::steady_clock::now();
    auto board = pm::gdi::readBmpFile(args[0]);
    if (!board.ok()) {
        std::fprintf(stderr, "%s\n", board.error().c_str());
        return 1;
    }
    report("bmp_decode_ms", secondsSince(start) * 1000);
    CSpriteBitmap sheet(nullptr, args[1], 6, 2, false, false);
    if (sheet.IsEmpty()) {
        std::fprintf(stderr, "cannot read %s\n", args[1].c_str());
        return 1;
    }
    // 2. A full position: the picture, then 32 pieces.
    QImage screen = board->image.copy();
    pm::gdi::DeviceContext dc(&screen);
    start = std::chrono::steady_clock::now();
    const int boards = 200;
    for (int n = 0; n < boards; ++n) {
        dc.bitBlt(0, 0, screen.width(), screen.height(), board->image, 0, 0);
        for (int i = 0; i < 32; ++i) sheet.Draw(dc, (i % 8) * sheet.CellWidth(), (i / 8) * sheet.CellHeight(), i % 12);
    }
    report("board_compose_ms", secondsSince(start) * 1000 / boards);
    // 3. Sprite steps of one pixel along a diagonal and back.
    sheet.SaveBackground(dc, 0, 0, 4);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        const int t = i % 400, p = t < 200 ? t : 400 - t;
        sheet.MoveTo(dc, p, p, 4);
    }
    report("sprite_step_us", secondsSince(start) * 1e6 / steps);
    return 0;
}

} // namespace pmbench
