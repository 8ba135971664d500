// The chess program.
#include "platform/core/starttrace.h"
#include "shell/chessapp.h"

// Starts the chess program; a failed InitInstance ends it with exit code 1.
int main(int argc, char** argv) {
    pm::startTraceStep("main");
    CChessApp app(argc, argv);
    if (!app.InitInstance()) return 1;
    return app.exec();
}
