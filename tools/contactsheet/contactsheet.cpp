// pm_contactsheet <share> <out.png> [b|m|s] [--256]
// The twelve 2D picture sets of one size, each showing the same position on
// its own board with, below it, its twelve pieces on a light and on a dark
// square; --256 takes the 8-bit copies.
#include "platform/gdi/bmpcodec.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kStems[12] = {"pro",  "Staunton", "inca",    "CLASSIC", "STANDARD", "EMERAUDE",
                                    "TRESOR", "micro",  "HEROIC", "ANIMAUX", "GUERRE",   "modern"};

// A quiet game position with every kind of both sides on the board.
constexpr const char* kPosition = "r1b1k2r/ppppqppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP1QPPP/R1B1K2R";

QImage readBmp(const std::string& path) {
    auto read = pm::gdi::readBmpFile(path);
    if (!read.ok()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), read.error().c_str());
        return {};
    }
    return read->image.convertToFormat(QImage::Format_RGB32);
}

// Frame 0..11 of a 6 x 2 sheet drawn with pure black transparent.
void drawPiece(QImage& target, int x, int y, const QImage& sheet, int frame) {
    const int cw = sheet.width() / 6, ch = sheet.height() / 2;
    for (int dy = 0; dy < ch; ++dy)
        for (int dx = 0; dx < cw; ++dx) {
            const QRgb c = sheet.pixel((frame % 6) * cw + dx, (frame / 6) * ch + dy);
            if ((c & 0xFFFFFF) != 0 && target.rect().contains(x + dx, y + dy)) target.setPixel(x + dx, y + dy, c);
        }
}

int frameOf(char c) {
    const char* kinds = "pnbrqk";
    const char* at = std::strchr(kinds, c | 0x20);
    return int(at - kinds) + (c & 0x20 ? 6 : 0);
}

// The board picture with the position on it and the strip of pieces below.
QImage setPicture(const QImage& board, const QImage& sheet, int s) {
    const int bw = (board.width() - 10 * s) / 5, bh = (board.height() - 8 * s) / 3;
    const int stripTop = 8 * s + 2 * bh;
    QImage out(board.width(), stripTop + 2 * s, QImage::Format_RGB32);
    out.fill(qRgb(255, 255, 255));
    QPainter p(&out);
    p.drawImage(0, 0, board, 0, 0, board.width(), 8 * s + 2 * bh);
    // The strip: each of the twelve pieces on a light square, then on a dark one.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 12; ++i) {
            const bool light = (i + row) % 2 == 0;
            p.drawImage(2 * bw + i * s, stripTop + row * s, board,
                        2 * bw + (light ? 0 : s), bh, s, s);
        }
    p.end();
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 12; ++i) drawPiece(out, 2 * bw + i * s, stripTop + row * s, sheet, i);
    int rank = 7, file = 0;
    for (const char* c = kPosition; *c; ++c) {
        if (*c == '/') --rank, file = 0;
        else if (*c >= '1' && *c <= '8') file += *c - '0';
        else drawPiece(out, 2 * bw + file++ * s, bh + (7 - rank) * s, sheet, frameOf(*c));
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: pm_contactsheet <share> <out.png> [b|m|s] [--256]\n");
        return 2;
    }
    const std::string root = argv[1];
    const char letter = argc > 3 ? argv[3][0] : 'm';
    const bool eightBits = argc > 4 && std::strcmp(argv[4], "--256") == 0;
    const int square = letter == 'b' ? 60 : letter == 's' ? 30 : 46;
    const std::string depth = eightBits ? "/2D/256/" : "/2D/hcolor/";
    QImage sheet;
    QPainter p;
    constexpr int kColumns = 4, kGap = 12;
    for (int i = 0; i < 12; ++i) {
        const std::string stem = kStems[i];
        const QImage board = readBmp(root + depth + "chessboa/" + stem + "." + letter + "ec");
        const QImage pieces = readBmp(root + depth + "pieces/" + stem + "." + letter + "pi");
        if (board.isNull() || pieces.isNull()) return 1;
        const QImage one = setPicture(board, pieces, square);
        if (sheet.isNull()) {
            sheet = QImage(kColumns * (one.width() + kGap), 3 * (one.height() + kGap + 16), QImage::Format_RGB32);
            sheet.fill(qRgb(250, 250, 250));
            p.begin(&sheet);
        }
        const int x = (i % kColumns) * (one.width() + kGap), y = (i / kColumns) * (one.height() + kGap + 16);
        p.setPen(Qt::black);
        p.drawText(x + 4, y + 13, QString::fromStdString(stem));
        p.drawImage(x, y + 16, one);
    }
    p.end();
    return sheet.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
