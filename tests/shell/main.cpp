// The shell's tests run inside the game's application object, offscreen.
#include <gtest/gtest.h>

#include "shell/chessapp.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests at build time happens with no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    CChessApp app(argc, argv);
    return RUN_ALL_TESTS();
}
