// Crisp glyphs drawn pixel by pixel for the small squares and enlarged by
// whole pixels for the others: '#' outline, 'o' body, '+' inner lines.
#include "microset.h"

#include "piecepainter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Pawn .. king, rows from the top, all 17 pixels wide.
const std::array<std::vector<const char*>, 6> kGlyphs = {{
    {"......#####......",
     ".....#ooooo#.....",
     "....#oo+oooo#....",
     "....#o+ooooo#....",
     "....#ooooooo#....",
     ".....#ooooo#.....",
     "...###########...",
     "....#ooooooo#....",
     ".....#ooooo#.....",
     ".....#ooooo#.....",
     ".....#ooooo#.....",
     "....#ooooooo#....",
     "...#ooooooooo#...",
     "..#ooooooooooo#..",
     "..#############.."},
    {".......#..#......",
     "......#o##o#.....",
     ".....#ooooo##....",
     "....#o+ooooo+#...",
     "...#oooooooooo#..",
     "..#ooooooooooo#..",
     ".#oooooooo+ooo#..",
     ".#oo+o##oo+oooo#.",
     "..###..#oo+oooo#.",
     "......#ooo+oooo#.",
     ".....#oooooooo#..",
     "....#oooooooooo#.",
     "...#ooooooooooo#.",
     "...#############."},
    {"........#........",
     ".......#o#.......",
     "......#ooo#......",
     ".....#oo+oo#.....",
     "....#ooo+ooo#....",
     "....#o+++++o#....",
     "....#ooo+ooo#....",
     ".....#oo+oo#.....",
     "......#ooo#......",
     "....#########....",
     "......#ooo#......",
     "......#ooo#......",
     ".....#ooooo#.....",
     "....#ooooooo#....",
     "...#ooooooooo#...",
     "..#ooooooooooo#..",
     "..#############.."},
    {"..###.#####.###..",
     "..#o###ooo###o#..",
     "..#ooooooooooo#..",
     "..#############..",
     "...#ooooooooo#...",
     "...#oo+ooo+oo#...",
     "...#ooooooooo#...",
     "...#ooooooooo#...",
     "...#ooooooooo#...",
     "...#ooooooooo#...",
     "...#ooooooooo#...",
     "..#############..",
     "..#ooooooooooo#..",
     ".#ooooooooooooo#.",
     ".###############."},
    {"........#........",
     ".......#o#.......",
     ".#.....#o#.....#.",
     "#o#...#ooo#...#o#",
     ".#o#..#ooo#..#o#.",
     ".#oo#.#ooo#.#oo#.",
     "..#oo#ooooo#oo#..",
     "..#ooooooooooo#..",
     "...#ooooooooo#...",
     "...#+++++++++#...",
     "....#ooooooo#....",
     "....#########....",
     ".....#ooooo#.....",
     "....#ooooooo#....",
     "...#ooooooooo#...",
     "..#ooooooooooo#..",
     "..#############.."},
    {".......###.......",
     ".......#o#.......",
     ".....###o###.....",
     ".....#ooooo#.....",
     ".....###o###.....",
     "....##.#o#.##....",
     "...#oo#ooo#oo#...",
     "..#ooooooooooo#..",
     "..#ooooooooooo#..",
     "...#ooooooooo#...",
     "...#+++++++++#...",
     "....#ooooooo#....",
     "....#########....",
     ".....#ooooo#.....",
     "....#ooooooo#....",
     "...#ooooooooo#...",
     "..#ooooooooooo#..",
     "..#############.."},
}};

// Paints one piece into a square cell on black, enlarging by a whole factor so that edges stay
// hard. The kind indexes kGlyphs, 0 for the pawn to 5 for the king.
QImage glyph(int cell, int kind, bool black) {
    const auto& rows = kGlyphs[size_t(kind)];
    // Cells of 60 get factor 3, 46 and 40 get 2, 30 and 26 get 1.
    const int scale = cell >= 60 ? 3 : cell >= 40 ? 2 : 1;
    // The first row gives the width for the whole glyph, so its other rows must be as long; a
    // shorter one would be read past its end. Heights differ from piece to piece.
    const int width = int(std::strlen(rows[0])), height = int(rows.size());
    // Even the black side's outline is (6, 6, 6) and not 0, because pure black is the background.
    const QRgb outline = black ? qRgb(6, 6, 6) : qRgb(14, 14, 14);
    const QRgb body = black ? qRgb(44, 44, 46) : qRgb(252, 252, 250);
    const QRgb inner = black ? qRgb(190, 190, 190) : qRgb(120, 120, 120);
    QImage out(cell, cell, QImage::Format_RGB32);
    out.fill(qRgb(0, 0, 0));
    // Centres the glyph across and leaves scale + 1 free pixel rows below it, so pieces of
    // different heights share one base line. The 18-row king in a cell of 60 starts at left = 4
    // and top = 60 - 3 * 19 - 1 = 2. In a cell of 40 it starts at top = 1; one more row would put
    // it at -1, outside the image.
    const int left = (cell - width * scale) / 2, top = cell - scale * (height + 1) - 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char c = rows[size_t(y)][x];
            if (c == '.') continue;
            // Any character other than '.', '#' and '+' counts as body.
            const QRgb colour = c == '#' ? outline : c == '+' ? inner : body;
            // One glyph character fills a block of scale by scale pixels, 9 of them at factor 3.
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) out.setPixel(left + x * scale + dx, top + y * scale + dy, colour);
        }
    return out;
}

} // namespace

// Hands glyph to paintSheet as the painter of single pieces. The lambda carries the cell size,
// since paintSheet passes on just the kind and the side.
QImage paintMicroSheet(int cell) {
    return paintSheet(cell, cell, [cell](int kind, bool black) { return glyph(cell, kind, black); });
}
