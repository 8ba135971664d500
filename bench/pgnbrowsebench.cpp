// The PGN database list over a large file: how long the first page, a jump
// of the slider to the end (first and second time), the count that numbers
// the games shown there, a jump back to the middle and the loading of the
// last game take.
#include "bench/benchcommands.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "gamefiles/pgndatabasebrowser.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace pmbench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

// FILE [WHITE]: WHITE is the filter's player (by default one of the corpus's).
int runPgnBrowse(const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    Controleur().Reset();
    ResetRegistries();
    g_games[1] = new CPartie(1);
    g_games[1]->NewGame();
    auto start = Clock::now();
    PgnDatabaseBrowser browser(args[0], 1);
    if (!browser.opened()) {
        std::fprintf(stderr, "cannot open %s\n", args[0].c_str());
        return 1;
    }
    report("first_page_ms", msSince(start));
    report("file_mb", static_cast<double>(browser.fileSize()) / 1e6);
    const auto opened = start;
    start = Clock::now();
    browser.SliderMoved(browser.fileSize());
    report("slider_end_cold_ms", msSince(start));
    // The games shown before the count and after it must be the same.
    const auto games = [&browser] {
        std::vector<std::string> out;
        for (const PgnListRow& r : browser.rows()) out.push_back(r.white + '|' + r.black + '|' + r.date + '|' + r.event);
        return out;
    };
    const std::vector<std::string> shown = games();
    // The dialog polls the same way while the count runs.
    while (browser.counting()) {
        browser.Refresh();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    report("numbered_after_open_ms", msSince(opened));
    const int64_t last = browser.rows().empty() ? 0 : browser.rows().back().number;
    report("same_games_numbered", !shown.empty() && games() == shown ? 1.0 : 0.0);
    report("games", static_cast<double>(last));
    start = Clock::now();
    browser.SliderMoved(browser.fileSize() / 2);
    report("slider_middle_ms", msSince(start));
    start = Clock::now();
    browser.SliderMoved(browser.fileSize());
    report("slider_end_warm_ms", msSince(start));
    browser.numberField = std::to_string(last);
    start = Clock::now();
    auto loaded = browser.Ok();
    report("load_last_ms", msSince(start));
    report("loaded", loaded.ok() ? 1.0 : 0.0);
    // The filter (the games of one White player): its first page, then the
    // slider to the end, which runs the filter over the whole file.
    PgnHeader mask{};
    InitPgnHeader(mask);
    SetPgnField(mask.White, args.size() > 1 ? args[1] : std::string("Mikhail Tal"));
    PgnTagOptions on = PgnTagOptions::allOff();
    on.on[PgnTagOptions::WHITE] = 1;
    start = Clock::now();
    browser.SetFilter(mask, on);
    report("filter_first_page_ms", msSince(start));
    report("filter_first_page_games", static_cast<double>(browser.rows().size()));
    start = Clock::now();
    browser.SliderMoved(browser.fileSize());
    report("filter_whole_file_ms", msSince(start));
    report("filter_last_page_games", static_cast<double>(browser.rows().size()));
    ResetRegistries();
    return 0;
}

} // namespace pmbench
