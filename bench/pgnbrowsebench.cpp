// The PGN database list over a large file: how long the first page, a jump
// of the slider to the end (first and second time), the count that numbers
// the games shown there, a jump back to the middle and the loading of the
// last game take; then a filter's count aside, and the longest the list is
// kept waiting meanwhile.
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
    // The filter (the games of one White player): set while the list shows
    // the end of the file, its games are counted aside while the list is
    // polled as the dialog polls it, and the slider dragged meanwhile.
    PgnHeader mask{};
    InitPgnHeader(mask);
    SetPgnField(mask.White, args.size() > 1 ? args[1] : std::string("Mikhail Tal"));
    PgnTagOptions on = PgnTagOptions::allOff();
    on.on[PgnTagOptions::WHITE] = 1;
    double maxBlock = 0;
    const auto timed = [&maxBlock](auto&& call) {
        const auto from = Clock::now();
        call();
        const double ms = msSince(from);
        if (ms > maxBlock) maxBlock = ms;
        return ms;
    };
    start = Clock::now();
    report("filter_first_page_ms", timed([&] { browser.SetFilter(mask, on); }));
    report("filter_first_page_games", static_cast<double>(browser.rows().size()));
    // The first page as the dialog's polls fill it.
    while (browser.counting() && browser.rows().size() < CPgnReader::kPageGames) {
        timed([&] { browser.Refresh(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    report("filter_first_page_full_ms", msSince(start));
    report("filter_whole_file_ms", timed([&] { browser.SliderMoved(browser.fileSize()); }));
    for (int poll = 1; browser.counting(); ++poll) {
        timed([&] { browser.Refresh(); });
        if (poll % 50 == 0) {
            timed([&] { browser.SliderMoved(browser.fileSize() / 100 * (poll / 50 % 100)); });
            timed([&] { browser.SliderMoved(browser.fileSize()); });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    report("filter_index_done_ms", msSince(start));
    report("filter_max_block_ms", maxBlock);
    report("filter_last_page_games", static_cast<double>(browser.rows().size()));
    // The same last page as the reader's own filter finds on the calling thread.
    const auto numbers = [](const CPgnReader& r) {
        std::vector<int64_t> out;
        for (int i = 0; i < r.Kept(); ++i) out.push_back(r.FirstGameNumber() + r.Header(i).gameNumber);
        return out;
    };
    CPgnReader sequential;
    (void)sequential.Open(args[0]);
    sequential.SetFilter(mask, on);
    start = Clock::now();
    sequential.SeekOffset(sequential.FileSize());
    report("filter_sequential_ms", msSince(start));
    std::vector<int64_t> listed;
    for (const PgnListRow& r : browser.rows()) listed.push_back(r.number);
    report("filter_same_last_page", listed == numbers(sequential) ? 1.0 : 0.0);
    ResetRegistries();
    return 0;
}

} // namespace pmbench
