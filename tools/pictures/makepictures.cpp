// Draws the 2D picture sets and the bitmap resources into a share folder:
// 2D/hcolor/chessboa/<stem>.bec|mec|sec and the promotion backgrounds
// <stem>.bpr|mpr|spr, 2D/hcolor/pieces/<stem>.bpi|mpi|spi, the same in 8 bits
// under 2D/256, and res/<id>.bmp|png.
#include "lookstyles.h"
#include "mediancut.h"
#include "resourcepainter.h"

#include "platform/gdi/bmpcodec.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <string>

namespace {

// The letter opens the file extension; square and border are in pixels.
struct Size {
    char letter;
    int square, border;
};
constexpr Size kSizes[] = {{'b', 60, 40}, {'m', 46, 30}, {'s', 30, 20}};

// Raised by a failed write and never lowered, so one bad file does not stop the rest but still
// decides the exit code.
bool g_failed = false;

void save(const QString& path, const QImage& image, const std::vector<QRgb>& palette = {}) {
    // An empty palette means true colour and leaves the image as it is. Otherwise the writer must
    // get the same table that the pixels were quantized to.
    const QImage pixels = palette.empty() ? image : quantize(image, palette);
    const auto written = pm::gdi::writeBmpFile(path.toStdString(), pixels, palette);
    if (!written.ok()) {
        std::fprintf(stderr, "%s\n", written.error().c_str());
        g_failed = true;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Qt wants the application object before fonts or pixmaps are used, so it precedes all
    // painting.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pm_makepictures <share folder>\n");
        // Exit code 2 means a missing argument, 1 a file that could not be written, 0 success.
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const std::vector<QRgb> palette = programPalette();
    // mkpath also creates missing parents and accepts folders that exist, so the program can run
    // again over an earlier result.
    for (const char* depth : {"hcolor", "256"}) {
        QDir().mkpath(root + QStringLiteral("/2D/%1/chessboa").arg(QLatin1String(depth)));
        QDir().mkpath(root + QStringLiteral("/2D/%1/pieces").arg(QLatin1String(depth)));
    }
    QDir().mkpath(root + QStringLiteral("/res"));

    // 1. The picture sets in three sizes, true colour and 8 bits.
    for (const LookStyle& look : lookStyles()) {
        for (const Size& size : kSizes) {
            // Painted once per size, outside the depth loop, so both depths are saved from the
            // same pixels.
            const QImage board = paintBoard(size.square, size.border, size.border, look.board);
            const QImage promotion = paintPromotionBackground(size.square, look.board);
            const QImage pieces = look.pieces(size.square);
            for (bool eightBits : {false, true}) {
                const QString base = root + QStringLiteral("/2D/") + QLatin1String(eightBits ? "256" : "hcolor");
                // For the look "pro" at size 'b' this gives "pro.b"; adding "ec" makes pro.bec,
                // the board.
                const QString stem = QLatin1String(look.stem) + QLatin1Char('.') + QLatin1Char(size.letter);
                // 8-bit copies carry a colour table fitted to each picture.
                auto table = [eightBits](const QImage& image) {
                    // The empty table is what tells save to skip quantizing for the true-colour
                    // copy.
                    return eightBits ? medianCutPalette(image) : std::vector<QRgb>{};
                };
                save(base + QStringLiteral("/chessboa/") + stem + QStringLiteral("ec"), board, table(board));
                save(base + QStringLiteral("/chessboa/") + stem + QStringLiteral("pr"), promotion, table(promotion));
                save(base + QStringLiteral("/pieces/") + stem + QStringLiteral("pi"), pieces, table(pieces));
            }
        }
    }

    // 2. Resources: built-in sheets 120-122, editor buttons 104-109, palette 123, cursors, icon.
    const QString res = root + QStringLiteral("/res/");
    // The built-in cells have sizes of their own, apart from kSizes: 54 goes to 120, 40 to 121 and
    // 26 to 122.
    const int builtInCells[3] = {54, 40, 26};
    for (int i = 0; i < 3; ++i)
        save(res + QString::number(120 + i) + QStringLiteral(".bmp"),
             paintBuiltInSheet(builtInCells[i]));
    const int buttonCells[3] = {50, 38, 24};
    for (int i = 0; i < 3; ++i) {
        // One pass writes a pair of the same cell size: i = 1 gives 105 in the program palette and
        // 108 in true colour, both with cells of 38.
        save(res + QString::number(104 + i) + QStringLiteral(".bmp"), paintEditorButtons(buttonCells[i], true), palette);
        save(res + QString::number(107 + i) + QStringLiteral(".bmp"), paintEditorButtons(buttonCells[i], false));
    }
    save(res + QStringLiteral("123.bmp"), paintPaletteBitmap(), palette);
    // QImage::save returns false on failure, hence the negation. The |= does not short-circuit, so
    // each image is still written after an earlier failure.
    g_failed |= !paintHandCursor(false, false).save(res + QStringLiteral("156.png"));
    g_failed |= !paintHandCursor(true, false).save(res + QStringLiteral("157.png"));
    g_failed |= !paintHandCursor(false, true).save(res + QStringLiteral("158.png"));
    g_failed |= !paintBoardIcon().save(res + QStringLiteral("171.png"));
    g_failed |= !paint3DBoardIcon().save(res + QStringLiteral("153.png"));
    return g_failed ? 1 : 0;
}
