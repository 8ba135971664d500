// How long one 3D board window takes to draw its scene, as a move redraws it:
// the program's first start on $DISPLAY (its 2D and 3D board on game 1), then
// the 3D board rendered again and again.
#include "bench/benchcommands.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/childprocess.h"
#include "board3d/cwin3d.h"
#include "gamestate/registries.h"
#include "shell/chessapp.h"
#include "shell/mainframe.h"

namespace pmbench {

int runRender3D(const std::vector<std::string>& args) {
    const int frames = args.empty() ? 100 : std::max(1, std::atoi(args[0].c_str()));
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "pmbench render3d: no DISPLAY to open the window on\n");
        return 2;
    }
    TempHome home;
    home.makeCurrent();
    InProcessArgs command;
    CChessApp app(command.argc, command.argv);
    app.framePauseMs = 0;
    if (!app.InitInstance() || !g_mainFrame) return 1;
    auto* board = dynamic_cast<CWin3D*>(g_boards3D[0]);
    if (!board) {
        std::fprintf(stderr, "pmbench render3d: the first start brought no 3D board\n");
        return 1;
    }
    // The window loads its board and pieces after its first paint.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int i = 0; i < frames; ++i) {
        clock.start();
        board->RenderScene(true);
        ms.push_back(clock.nsecsElapsed() / 1e6);
        QApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    report("frames", frames);
    report("frame_ms_median", ms[ms.size() / 2]);
    report("frame_ms_min", ms.front());
    report("frame_ms_max", ms.back());
    report("width", board->width());
    report("height", board->height());
    g_mainFrame->closePauseMs = 0;
    return 0;
}

} // namespace pmbench
