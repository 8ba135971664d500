// The chess program.
#include "shell/chessapp.h"

int main(int argc, char** argv) {
    CChessApp app(argc, argv);
    if (!app.InitInstance()) return 1;
    return app.exec();
}
