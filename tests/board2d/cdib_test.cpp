#include "board2d/cdib.h"
#include "platform/gdi/bmpcodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

// The palette a picture brings follows its own depth: none for 4 bits, its
// colour table for 1 and 8 bits, the halftone palette for true colour.
TEST(Dib, PaletteFollowsThePicturesDepth) {
    const fs::path dir = fs::temp_directory_path() / ("pm_dib_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    const std::vector<QRgb> table8 = {qRgb(0, 0, 0), qRgb(10, 200, 30), qRgb(255, 255, 255)};
    ASSERT_TRUE(pm::gdi::writeBmpFile((dir / "eight.bmp").string(), image, table8).ok());
    ASSERT_TRUE(pm::gdi::writeBmpFile((dir / "true.bmp").string(), image).ok());
    // A 4-bit file by hand: 1 x 1, a two-entry table, the pixel index 1.
    std::vector<uint8_t> four;
    auto put = [&four](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) four.push_back(uint8_t(v >> (8 * i)));
    };
    four = {'B', 'M'};
    put(66, 4), put(0, 4), put(62, 4);                           // file header
    put(40, 4), put(1, 4), put(1, 4), put(1, 2), put(4, 2);      // size, planes, depth
    put(0, 4), put(4, 4), put(0, 4), put(0, 4), put(2, 4), put(0, 4);
    put(0x000000, 4), put(0xFFFFFF, 4);                          // colour table
    put(0x10, 4);                                                // one row
    {
        std::FILE* f = std::fopen((dir / "four.bmp").string().c_str(), "wb");
        std::fwrite(four.data(), 1, four.size(), f);
        std::fclose(f);
    }
    CDib eight(nullptr, (dir / "eight.bmp").string(), false);
    CDib trueColour(nullptr, (dir / "true.bmp").string(), false);
    CDib fourBits(nullptr, (dir / "four.bmp").string(), false);
    CDib missing(nullptr, (dir / "none.bmp").string(), false);
    CDib badResource(nullptr, "12x", true);
    EXPECT_EQ(eight.Palette(), table8);
    EXPECT_EQ(eight.GetWidth(), 5);
    EXPECT_EQ(eight.GetHeight(), 3);
    EXPECT_EQ(trueColour.Palette(), HalftonePalette());
    EXPECT_FALSE(fourBits.HasPalette());
    EXPECT_EQ(fourBits.Bitmap().pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_FALSE(missing.LoadError().empty());
    EXPECT_TRUE(badResource.IsEmpty());
    // An empty picture draws nothing.
    QImage screen = pm::gdi::makeBitmap(4, 4);
    screen.fill(qRgb(1, 2, 3));
    pm::gdi::DeviceContext dc(&screen);
    missing.Draw(dc, 0, 0);
    missing.DrawPart(dc, 0, 0, QRect(0, 0, 4, 4));
    EXPECT_EQ(screen.pixel(2, 2), qRgb(1, 2, 3));
    fs::remove_all(dir);
}
