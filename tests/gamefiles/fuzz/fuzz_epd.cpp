// libFuzzer entry: the bytes as a file of FEN and EPD lines, browsed as the
// position dialog does: pages turned, lines previewed, one set up with OK,
// and the earlier placement put back with Cancel. A position set up must be
// one the FEN reader takes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "gamefiles/fenepdbrowser.h"
#include "gamefiles/fengame.h"
#include "gamefiles/fenposition.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "tests/gamefiles/fuzz/freshgame.h"
#include "tests/support/fuzzentry.h"

namespace {

// Positions written by the program's own EPD writer, and lines of the test suite.
pm::fuzz::Seeds seeds() {
    const std::string path = pm::fuzz::scratchPath("seed.epd");
    std::remove(path.c_str());
    for (const char* fen : {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                            "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "8/2k5/8/8/8/8/5K2/8 w - - 0 1"}) {
        freshGame();
        if (ParseFen(fen, 1, 0).ok()) AppendFenFile(path, 1);
    }
    const std::string written = pm::fuzz::fileBytes(path);
    std::remove(path.c_str());
    std::istringstream suite(pm::fuzz::fileBytes(std::string(PM_SOURCE_DIR) + "/tests/motlib/data/wac.epd"));
    std::string lines, line;
    for (int i = 0; i < 6 && std::getline(suite, line); ++i) lines += line + "\n";
    std::string pages;
    for (int i = 0; i < 230; ++i) pages += i % 2 ? "8/8/8/8/8/8/8/K6k w - -\r\n" : "4k3/8/8/8/8/8/8/4K2R w K -\r\n";
    return {{"written.epd", written}, {"suite.epd", lines}, {"pages.epd", pages}};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = pm::fuzz::scratchPath("browse.epd");
    pm::fuzz::writeFile(path, data, size);
    CPartie& game = freshGame();
    FenEpdBrowser browser(path, 1);
    if (browser.buttonsEnabled()) {
        browser.Next();
        browser.SliderMoved(browser.lineCount() - 3);
        browser.Previous();
    }
    const int rows = int(browser.page().size());
    for (int row = 0; row < rows && row < 24; ++row) browser.Select(row);
    browser.Select(rows / 2);
    if (browser.Ok().ok() && !ReadFenText(FenOfGame(game)).ok()) std::abort();
    browser.Cancel();
    return 0;
}
