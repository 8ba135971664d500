// The picture sets and resources that the build draws into the share folder.
#include "platform/gdi/bmpcodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// PM_SHARE_DIR is a macro supplied by the build, so the tests read the generated folder wherever
// it lies.
std::string share(const std::string& rel) { return std::string(PM_SHARE_DIR) + "/" + rel; }

// A failed read is reported with its path and yields a null image, so the caller goes on and its
// size check fails too.
QImage readOrFail(const std::string& rel) {
    auto read = pm::gdi::readBmpFile(share(rel));
    EXPECT_TRUE(read.ok()) << rel << ": " << read.error();
    return read.ok() ? read->image : QImage();
}

// Masks out the alpha byte, since only the colour decides: pure black is the transparent key and a
// black of (1, 0, 0) is already opaque.
bool transparent(QRgb c) { return (c & 0xFFFFFF) == 0; }

} // namespace

TEST(GeneratedPictures, SizesFollowTheLayouts) {
    struct Case {
        const char* file;
        int w, h;
    };
    // Piece sheets are six cells by two, so 360 by 120 means cells of 60. Boards are ten squares
    // and five borders wide: 10 * 46 + 5 * 30 = 610 for medium.
    const Case cases[] = {
        {"2D/hcolor/chessboa/pro.bec", 800, 600},  {"2D/hcolor/chessboa/pro.mec", 610, 458},
        {"2D/hcolor/chessboa/pro.sec", 400, 300},  {"2D/256/chessboa/Staunton.mec", 610, 458},
        {"2D/hcolor/chessboa/pro.bpr", 300, 120},  {"2D/hcolor/pieces/pro.bpi", 360, 120},
        {"2D/256/pieces/inca.spi", 180, 60},       {"res/120.bmp", 324, 108},
        {"res/121.bmp", 240, 80},                  {"res/122.bmp", 156, 52},
        {"res/104.bmp", 300, 50},                  {"res/109.bmp", 144, 24},
        {"res/123.bmp", 16, 16},
    };
    for (const Case& c : cases) {
        const QImage image = readOrFail(c.file);
        EXPECT_EQ(image.size(), QSize(c.w, c.h)) << c.file;
    }
}

TEST(GeneratedPictures, SheetsAreTransparentOnlyWherePureBlackAndKeepItIn8Bits) {
    for (const char* stem : {"pro", "Staunton", "TRESOR", "micro"}) {
        for (const char* size : {"b", "m", "s"}) {
            const std::string name = std::string(stem) + "." + size + "pi";
            SCOPED_TRACE(name);
            const QImage full = readOrFail("2D/hcolor/pieces/" + name);
            const QImage eight = readOrFail("2D/256/pieces/" + name);
            // Must stop the test on a difference, because the loops below read both images at the
            // same coordinates.
            ASSERT_EQ(full.size(), eight.size());
            const int cw = full.width() / 6, ch = full.height() / 2;
            int mismatches = 0;
            for (int y = 0; y < full.height(); ++y)
                for (int x = 0; x < full.width(); ++x)
                    mismatches += transparent(full.pixel(x, y)) != transparent(eight.pixel(x, y));
            // Reducing the colours must neither turn a dark outline into pure black, which would
            // punch holes in the piece, nor lift the surround off it.
            EXPECT_EQ(mismatches, 0);
            // Cells count along the top row first: cell 8 is column 8 % 6 = 2 in row 8 / 6 = 1.
            // For a cell of 60 the bounds below are 450 and 2700 of 3600 pixels.
            for (int cell = 0; cell < 12; ++cell) {
                int opaque = 0;
                for (int y = 0; y < ch; ++y)
                    for (int x = 0; x < cw; ++x) opaque += !transparent(full.pixel((cell % 6) * cw + x, (cell / 6) * ch + y));
                EXPECT_GT(opaque, cw * ch / 8) << "cell " << cell << " holds a piece";
                EXPECT_LT(opaque, cw * ch * 3 / 4) << "cell " << cell << " has a transparent surround";
                EXPECT_TRUE(transparent(full.pixel((cell % 6) * cw, (cell / 6) * ch))) << "corner of cell " << cell;
            }
        }
    }
}

TEST(GeneratedPictures, WhitePiecesAreFarLighterThanBlackOnes) {
    const QImage sheet = readOrFail("2D/hcolor/pieces/pro.bpi");
    auto meanGrey = [&](int cell) {
        long sum = 0, n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const QRgb c = sheet.pixel((cell % 6) * 60 + x, (cell / 6) * 60 + y);
                // The surround is black and would drag the average down, so only the piece's own
                // pixels are counted.
                if (!transparent(c)) sum += qGray(c), ++n;
            }
        return n ? sum / n : 0;
    };
    // The two rows hold the same six kinds in the same order, White above Black, so kind + 6 is
    // the black counterpart.
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_GT(meanGrey(kind), meanGrey(kind + 6) + 50) << "piece " << kind;
        EXPECT_LT(meanGrey(kind + 6), 60) << "black piece " << kind;
    }
}
