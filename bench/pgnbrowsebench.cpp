// The PGN database dialog's model on a large file: how long it takes to open
// with its first page, and for the slider to reach the file's end and back.
#include "bench/benchcommands.h"

#include <chrono>
#include <cstdio>

#include "gamefiles/pgndatabasebrowser.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace pmbench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

} // namespace

int runPgnBrowse(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: pmbench pgn-browse FILE\n");
        return 2;
    }
    Controleur().Reset();
    ResetRegistries();
    g_games[1] = new CPartie(1);
    g_games[1]->NewGame();
    auto t = Clock::now();
    PgnDatabaseBrowser browser(args[0], 1);
    report("open_ms", msSince(t));
    if (!browser.opened()) return 1;
    t = Clock::now();
    browser.SliderMoved(browser.fileSize());
    report("slide_to_end_ms", msSince(t));
    report("last_page_first_game", browser.rows().empty() ? 0.0 : static_cast<double>(browser.rows().front().number));
    report("last_page_last_game", browser.rows().empty() ? 0.0 : static_cast<double>(browser.rows().back().number));
    t = Clock::now();
    browser.SliderMoved(browser.fileSize() / 2);
    report("slide_to_middle_ms", msSince(t));
    report("middle_page_first_game", browser.rows().empty() ? 0.0 : static_cast<double>(browser.rows().front().number));
    t = Clock::now();
    browser.SliderMoved(browser.fileSize());
    report("slide_to_end_again_ms", msSince(t));
    ResetRegistries();
    return 0;
}

} // namespace pmbench
