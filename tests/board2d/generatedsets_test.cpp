// The twelve piece designs the build draws: each set its own shapes, six
// kinds told apart by outline, sides that stand out on both squares, and
// 8-bit copies true to the full-colour sheets.
#include "platform/gdi/bmpcodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Each stem names both a piece sheet and a board picture, so spelling and case must match the
// files on disk. With size letter b, "pro" leads to 2D/hcolor/pieces/pro.bpi and
// 2D/hcolor/chessboa/pro.bec.
constexpr const char* kStems[12] = {"pro",  "Staunton", "inca",    "CLASSIC", "STANDARD", "EMERAUDE",
                                    "TRESOR", "micro",  "HEROIC", "ANIMAUX", "GUERRE",   "modern"};

struct Size {
    const char* letter;
    int square;
};
// The number is the side of a board square in pixels. Only squareColour needs it; piece frames
// take their size from the sheet itself.
constexpr Size kSizes[] = {{"b", 60}, {"m", 46}, {"s", 30}};

// An unreadable file fails the test without stopping it: the null image gives empty masks, which
// sameness scores as 1. RGB32 brings 8-bit and full-colour sheets to one pixel form.
QImage read(const std::string& rel) {
    auto r = pm::gdi::readBmpFile(std::string(PM_SHARE_DIR) + "/" + rel);
    EXPECT_TRUE(r.ok()) << rel;
    return r.ok() ? r->image.convertToFormat(QImage::Format_RGB32) : QImage();
}

// Pure black is the background of a sheet. The alpha byte is masked off because RGB32 pixels
// report it as 255, which would make the background count as drawn.
bool opaque(QRgb c) { return (c & 0xFFFFFF) != 0; }

// A piece's opaque pixels, its mean colour and the mean colour of its outer edge.
struct Cell {
    std::vector<bool> mask;
    double r = 0, g = 0, b = 0, er = 0, eg = 0, eb = 0;
};

// A sheet is six frames wide and two high, so frame 8 is column 2 of the lower row.
Cell cellOf(const QImage& sheet, int frame) {
    const int cw = sheet.width() / 6, ch = sheet.height() / 2, x0 = (frame % 6) * cw, y0 = (frame / 6) * ch;
    Cell c;
    c.mask.resize(size_t(cw * ch));
    // Positions outside the frame read as background. A piece that touches the frame's border
    // therefore has an edge there, and the neighbouring frame is not looked at.
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= cw || y >= ch ? 0u : sheet.pixel(x0 + x, y0 + y); };
    int n = 0, edges = 0;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const QRgb p = at(x, y);
            if (!opaque(p)) continue;
            c.mask[size_t(y * cw + x)] = true;
            c.r += qRed(p), c.g += qGreen(p), c.b += qBlue(p), ++n;
            if (!opaque(at(x - 1, y)) || !opaque(at(x + 1, y)) || !opaque(at(x, y - 1)) || !opaque(at(x, y + 1)))
                c.er += qRed(p), c.eg += qGreen(p), c.eb += qBlue(p), ++edges;
        }
    // An empty frame keeps zero means instead of dividing by zero.
    if (n) c.r /= n, c.g /= n, c.b /= n;
    if (edges) c.er /= edges, c.eg /= edges, c.eb /= edges;
    return c;
}

// Overlap of two masks over their union.
double sameness(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
    return either ? double(both) / either : 1;
}

double luma(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

// How far apart two colours look: lightness counts most, hue a little.
double distance(double r1, double g1, double b1, double r2, double g2, double b2) {
    const double dl = luma(r1, g1, b1) - luma(r2, g2, b2);
    return std::sqrt(dl * dl + 0.1 * ((r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2)));
}

// The mean colour of one square of a board picture (a8 light, b8 dark).
QRgb squareColour(const QImage& board, int s, bool light) {
    const int bw = (board.width() - 10 * s) / 5, bh = (board.height() - 8 * s) / 3;
    long r = 0, g = 0, b = 0;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const QRgb p = board.pixel(2 * bw + (light ? 0 : s) + x, bh + y);
            r += qRed(p), g += qGreen(p), b += qBlue(p);
        }
    return qRgb(int(r / (s * s)), int(g / (s * s)), int(b / (s * s)));
}

// Frames 0 to 5 are the white men and 6 to 11 the black men in the same order of kinds.
std::vector<Cell> cellsOf(const char* stem, const Size& size) {
    const QImage sheet = read(std::string("2D/hcolor/pieces/") + stem + "." + size.letter + "pi");
    std::vector<Cell> cells;
    for (int frame = 0; frame < 12; ++frame) cells.push_back(cellOf(sheet, frame));
    return cells;
}

} // namespace

TEST(GeneratedSets, EachSetDrawsItsOwnShapes) {
    for (const Size& size : kSizes) {
        std::vector<std::vector<Cell>> sets;
        for (const char* stem : kStems) sets.push_back(cellsOf(stem, size));
        for (size_t a = 0; a < 12; ++a)
            for (size_t b = a + 1; b < 12; ++b) {
                double mean = 0;
                // The limit is on the mean of twelve frames, so two sets may share some outlines:
                // six equal frames and six at 0.8 give 0.9 and pass.
                for (int frame = 0; frame < 12; ++frame) mean += sameness(sets[a][size_t(frame)].mask, sets[b][size_t(frame)].mask) / 12;
                EXPECT_LT(mean, 0.93) << kStems[a] << " and " << kStems[b] << " at " << size.letter;
            }
    }
}

TEST(GeneratedSets, SixKindsOfASideHaveSixOutlines) {
    for (const Size& size : kSizes)
        for (const char* stem : kStems) {
            const std::vector<Cell> cells = cellsOf(stem, size);
            for (int side = 0; side < 2; ++side)
                for (int a = 0; a < 6; ++a)
                    for (int b = a + 1; b < 6; ++b)
                        EXPECT_LT(sameness(cells[size_t(side * 6 + a)].mask, cells[size_t(side * 6 + b)].mask), 0.9)
                            << stem << "." << size.letter << " kinds " << a << " and " << b << " side " << side;
        }
}

TEST(GeneratedSets, SidesStandApartAndFromBothSquares) {
    for (const Size& size : kSizes)
        for (const char* stem : kStems) {
            SCOPED_TRACE(std::string(stem) + "." + size.letter);
            const std::vector<Cell> cells = cellsOf(stem, size);
            const QImage board = read(std::string("2D/hcolor/chessboa/") + stem + "." + size.letter + "ec");
            for (int kind = 0; kind < 6; ++kind) {
                const Cell& w = cells[size_t(kind)];
                const Cell& k = cells[size_t(kind + 6)];
                // The difference is signed, so White must be the lighter side, not merely a
                // different one.
                EXPECT_GT(luma(w.r, w.g, w.b) - luma(k.r, k.g, k.b), 45) << "kind " << kind;
                for (bool light : {true, false}) {
                    const QRgb sq = squareColour(board, size.square, light);
                    for (const Cell* c : {&w, &k}) {
                        const double body = distance(c->r, c->g, c->b, qRed(sq), qGreen(sq), qBlue(sq));
                        const double edge = distance(c->er, c->eg, c->eb, qRed(sq), qGreen(sq), qBlue(sq));
                        // Either the body or the outline has to stand out. A pale man on a light
                        // square can pass through its dark edge alone.
                        EXPECT_GT(std::max(body, edge), 45) << "kind " << kind << (c == &w ? " white" : " black")
                                                            << (light ? " on light" : " on dark");
                    }
                }
            }
        }
}

TEST(GeneratedSets, EightBitCopiesKeepEveryPixelsColour) {
    for (const Size& size : kSizes)
        for (const char* stem : kStems) {
            const std::string name = std::string(stem) + "." + size.letter + "pi";
            const QImage full = read("2D/hcolor/pieces/" + name), eight = read("2D/256/pieces/" + name);
            // The loops below read both images at the same coordinates, so unequal sizes must end
            // the test here.
            ASSERT_EQ(full.size(), eight.size()) << name;
            int fringes = 0;
            for (int y = 0; y < full.height(); ++y)
                for (int x = 0; x < full.width(); ++x) {
                    const QRgb a = full.pixel(x, y), b = eight.pixel(x, y);
                    // A pixel drawn in one copy and background in the other counts at once,
                    // however dark its colour is.
                    if (opaque(a) != opaque(b)) ++fringes;
                    else if (distance(qRed(a), qGreen(a), qBlue(a), qRed(b), qGreen(b), qBlue(b)) > 40) ++fringes;
                }
            EXPECT_EQ(fringes, 0) << name;
        }
}
