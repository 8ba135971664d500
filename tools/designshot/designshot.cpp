// pm_designshot <share> <piece set> <board file> <design type> <out.png> [near|white|black|knight]
// Shows the start position of a new game in a 3D board window with the
// design and writes what the window shows; "near" looks at White's pieces
// from close by, "white" or "black" the six kinds
// of a side in profile, "knight" White's knight from close by.
#include <QApplication>
#include <cstdio>

#include "board3d/board3dwindows.h"
#include "board3d/cwin3d.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/fs/datafilesearch.h"

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: pm_designshot <share> <set> <board> <type> <out.png> [near|white|black|knight]\n");
        return 2;
    }
    QApplication app(argc, argv);
    pm::dataRoots().install = argv[1];
    g_games[1] = new CPartie(1);
    CWin3D* w = CreateBoard3D(nullptr, 0, argv[2], argv[3], std::atoi(argv[4]));
    if (!w) return 1;
    AttachBoard3D(0, 1);
    w->resize(640, 640);
    for (int i = 0; i < 30; ++i) QApplication::processEvents();
    const std::string view = argc > 6 ? argv[6] : "";
    const pm::rm::Frame* board = w->BoardFrame();
    if (view == "near") {
        w->Camera().setPosition(board, {0, -6.4f, 3.6f});
        w->Camera().setOrientation(board, {0, 1, -0.5f}, {0, 0, 1});
    } else if (view == "white" || view == "black" || view == "knight") {
        // One side's six kinds on file d, seen in profile from beyond file a.
        CPartie& g = *g_games[1];
        for (auto& file : g.board)
            for (auto& sq : file) sq = 0;
        const int colour = view == "black" ? 16 : 0;
        for (int k = 0; k < 6; ++k) g.board[3][1 + k] = k + 1 + colour;
        w->RebuildPieces(0);
        if (view == "knight") {
            w->Camera().setPosition(board, {2.3f, -0.5f, 1.0f});
            w->Camera().setOrientation(board, {-1.8f, -1.0f, -0.2f}, {0, 0, 1});
        } else {
            w->resize(960, 420);
            for (int i = 0; i < 10; ++i) QApplication::processEvents();
            w->Camera().setPosition(board, {4.9f, 0, 1.7f});
            w->Camera().setOrientation(board, {-1, 0, -0.26f}, {0, 0, 1});
        }
    }
    w->RenderScene(true);
    QApplication::processEvents();
    const bool ok = w->CopyClient().save(QString::fromLocal8Bit(argv[5]));
    DeleteBoard3D(0);
    return ok ? 0 : 1;
}
