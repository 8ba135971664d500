/*
 * Checks the board picture cache against a private folder tree in the temporary directory, so
 * results depend only on files each test writes there. The fixture points the data roots at that
 * tree and fakes a 32-bit screen 1024 wide. Load hands back a picture and fills in the square and
 * border sizes, falling back to a drawn plain board when no usable file is found. The tests follow
 * that fallback down to single pixels, then the use counting behind shared pictures, then the file
 * search.
 */
#include "board2d/cboardbitmapcache.h"
#include "platform/fs/datafilesearch.h"
#include "platform/gdi/bmpcodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class BoardCache : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        base = fs::temp_directory_path() / ("pm_cache_" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "install/2D/hcolor/chessboa");
        fs::create_directories(base / "cwd");
        // The roots are global to the process, so they are copied before being replaced and
        // TearDown can put them back for later tests.
        saved = pm::dataRoots();
        pm::dataRoots() = {(base / "install").string(), "", "", "", (base / "install/mbox").string()};
        pm::gdi::setScreenOverride(32, 1024);
    }
    void TearDown() override {
        cache.FreeAll();
        pm::dataRoots() = saved;
        pm::gdi::clearScreenOverride();
        fs::remove_all(base);
    }
    std::string writePicture(const std::string& rel, int w, int h, QRgb colour) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = (base / rel).string();
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(pm::gdi::writeBmpFile(path, image).ok());
        return path;
    }

    fs::path base;
    pm::DataRoots saved;
    CBoardBitmapCache cache;
};

} // namespace

TEST_F(BoardCache, MissingFilesGiveThePlainBoardOfTheSizeLetter) {
    struct Case {
        const char* name;
        int w, h, square, border;
    };
    const Case cases[] = {
        {"2D\\hcolor\\chessboa\\gone.bec", 800, 600, 60, 40},
        {"gone.MEC", 10 * 46 + 150, 8 * 46 + 90, 46, 30},
        {"gone.sec", 400, 300, 30, 20},
        {"gone.qxc", 400, 300, 30, 20}, // misspelt ending: small
        {"ab", 400, 300, 30, 20},       // too short to carry a size letter
        {"", 400, 300, 30, 20},         // default: pro.mec on a wide screen, but the test finds no pro.sec
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardSetGeometry g;
        CDib* picture = cache.Load(nullptr, c.name, g, true);
        ASSERT_NE(picture, nullptr);
        const int s = std::string(c.name).empty() ? 46 : c.square;
        const int b = std::string(c.name).empty() ? 30 : c.border;
        // The picture is ten squares and five borders wide, eight squares and three borders high.
        // For 60 and 40 that is 600 + 200 = 800 by 480 + 120 = 600.
        EXPECT_EQ(picture->GetWidth(), 10 * s + 5 * b);
        EXPECT_EQ(picture->GetHeight(), 8 * s + 3 * b);
        EXPECT_EQ(g.boardWidth, 8 * s);
        EXPECT_EQ(g.borderWidth, b);
        EXPECT_EQ(g.borderHeight, b);
    }
}

TEST_F(BoardCache, PlainBoardSquaresAndBevels) {
    BoardSetGeometry g;
    CDib* picture = cache.Load(nullptr, "x.bec", g, false);
    const QImage& img = picture->Bitmap();
    // Across run two borders, eight board squares, two borders, two palette squares and one
    // border. So a8 starts at (80, 40), b8 at (140, 40) and the palette at x = 160 + 480 = 640.
    const int s = 60, b = 40;
    EXPECT_EQ(img.pixel(5, 5), qRgb(211, 211, 211)) << "frame grey";
    EXPECT_EQ(img.pixel(2 * b + 10, b + 10), qRgb(211, 211, 211)) << "a8 light";
    EXPECT_EQ(img.pixel(2 * b + s + 10, b + 10), qRgb(187, 131, 67)) << "b8 dark";
    EXPECT_EQ(img.pixel(2 * b + s, b), qRgb(219, 191, 95)) << "dark highlight at the corner";
    EXPECT_EQ(img.pixel(2 * b + 2 * s - 1, b + 20), qRgb(119, 39, 19)) << "dark shadow column";
    EXPECT_EQ(img.pixel(4 * b + 8 * s + 10, b + 10), qRgb(187, 131, 67)) << "palette: even row left dark";
    EXPECT_EQ(img.pixel(4 * b + 9 * s + 10, b + 10), qRgb(211, 211, 211));
    int darkInLetterCell = 0; // the letter "a" below the board is written in black
    for (int y = 8 * s + b; y < 8 * s + 2 * b; ++y)
        for (int x = 2 * b; x < 2 * b + s; ++x) darkInLetterCell += qGray(img.pixel(x, y)) < 60;
    EXPECT_GT(darkInLetterCell, 10);
}

TEST_F(BoardCache, SharesOnePicturePerNameAndClosesUpSlots) {
    BoardSetGeometry g1, g2, g3;
    CDib* a = cache.Load(nullptr, "one.bec", g1, true);
    CDib* b = cache.Load(nullptr, "two.sec", g2, true);
    CDib* a2 = cache.Load(nullptr, "one.bec", g3, true);
    EXPECT_EQ(a, a2);
    // The geometry is filled in on a shared load too, not only when the picture is first made.
    EXPECT_EQ(g3.borderWidth, 40);
    EXPECT_EQ(cache.UseCount(a), 2);
    EXPECT_EQ(cache.Count(), 2);
    CDib* printCopy = cache.Load(nullptr, "one.bec", g3, false);
    EXPECT_NE(printCopy, a) << "a load without reuse has its own copy";
    cache.Release(printCopy);
    cache.Release(a);
    EXPECT_EQ(cache.UseCount(a2), 1) << "the other window keeps its picture";
    cache.Release(a2);
    EXPECT_EQ(cache.Count(), 1);
    // Dropping the first entry moves the second down to index 0, so an index from NameAt does not
    // stay valid across a Release.
    EXPECT_EQ(cache.NameAt(0), "two.sec");
    cache.Release(b);
    cache.Release(nullptr);
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(BoardCache, LoadsFilesFromTheDataRootsOnly) {
    writePicture("install/2D/hcolor/chessboa/red.bec", 800, 600, qRgb(200, 0, 0));
    writePicture("install/2D/hcolor/chessboa/tiny.bec", 300, 200, qRgb(0, 200, 0));
    // Larger than the standard 800 by 600: the borders take up the surplus, (850 - 600) / 5 = 50
    // across and (630 - 480) / 3 = 50 down.
    writePicture("install/2D/hcolor/chessboa/wide.bec", 850, 630, qRgb(0, 0, 200));
    writePicture("cwd/local.bec", 800, 600, qRgb(0, 200, 0));
    const fs::path old = fs::current_path();
    fs::current_path(base / "cwd");
    BoardSetGeometry g;
    CDib* red = cache.Load(nullptr, "2D\\hcolor\\chessboa\\red.bec", g, true);
    EXPECT_EQ(red->Bitmap().pixel(100, 100), qRgb(200, 0, 0));
    EXPECT_EQ(g.boardWidth, 480);
    EXPECT_EQ(g.borderWidth, 40);
    CDib* wide = cache.Load(nullptr, "2D\\hcolor\\chessboa\\wide.bec", g, true);
    EXPECT_EQ(wide->GetWidth(), 850);
    EXPECT_EQ(g.borderWidth, 50);
    EXPECT_EQ(g.borderHeight, 50);
    CDib* tiny = cache.Load(nullptr, "2D\\hcolor\\chessboa\\tiny.bec", g, true);
    EXPECT_EQ(tiny->GetWidth(), 800) << "a picture smaller than its squares gives the plain board";
    EXPECT_EQ(g.borderWidth, 40);
    CDib* local = cache.Load(nullptr, "local.bec", g, true);
    EXPECT_NE(local->Bitmap().pixel(100, 100), qRgb(0, 200, 0)) << "never read from the current folder";
    // The current folder belongs to the whole process and must be left before TearDown deletes it.
    // The checks above are all EXPECT, so a failed one still reaches this line.
    fs::current_path(old);
}
