// Which menu commands the program serves: the game started offscreen as a
// first start leaves it, then one line per command id of the menu layout.
#include "bench/benchcommands.h"
#include "shell/chessapp.h"
#include "shell/mainframe.h"
#include "shell/menulayout.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace pmbench {

int runCommands(const std::vector<std::string>&) {
    // A settings folder of its own: the windows of a first start, and the
    // user's settings left alone.
    std::error_code ec;
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("pmbench-commands-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home, ec);
    std::filesystem::create_directories(home / "config", ec);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    int argc = 2;
    char name[] = "pmbench", noSplash[] = "--no-splash";
    char* argv[] = {name, noSplash, nullptr};
    int unhandled = 0, total = 0;
    {
        CChessApp app(argc, argv);
        app.framePauseMs = 0;
        if (!app.InitInstance() || !g_mainFrame) {
            std::fprintf(stderr, "pmbench commands: the program did not start\n");
            std::filesystem::remove_all(home, ec);
            return 1;
        }
        for (int id : pm::menuLayout().commandIds()) {
            // The Language popup's placeholder gives way to "Polski" in every menu shown.
            if (id == pm::CMD_LANGUAGE_PLACEHOLDER) continue;
            const bool handled = g_mainFrame->commands().hasHandler(id);
            report(std::to_string(id).c_str(), handled ? "handled" : "unhandled");
            unhandled += handled ? 0 : 1;
            ++total;
        }
        g_mainFrame->closePauseMs = 0;
        g_mainFrame->close();
    }
    std::printf("unhandled %d of %d\n", unhandled, total);
    std::filesystem::remove_all(home, ec);
    return 0;
}

} // namespace pmbench
