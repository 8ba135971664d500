// libFuzzer entry: a PGN text through the file reader and every game of it
// through the movetext reader into a game record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "tests/support/fuzzentry.h"

namespace {

pm::fuzz::Seeds seeds() {
    const std::string game = pm::fuzz::fileBytes(std::string(PM_SOURCE_DIR) + "/tests/shell/data/game40.pgn");
    return {
        {"game40.pgn", game},
        {"two-games.pgn", "[Event \"A\"]\n[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n[SetUp \"1\"]\n\n1. O-O Kd7 *\n\n"
                          "[Event \"B \\\"quoted\\\"\"]\n\n1. d4 {comment} (1. c4) 1... d5 $2 1/2-1/2\n"},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One game serves all inputs: the initialiser runs once, and because the variable is static
    // the callback below can use it without a capture.
    static CPartie* game = [] {
        Controleur().Reset();
        g_games[1] = new CPartie(1);
        g_games[1]->NewGame();
        return g_games[1];
    }();
    // The size picks an argument from 1 to 97, never zero: 200 bytes give 200 % 97 = 6, so 7.
    CPgnReader reader(1 + size % 97);
    reader.SetText(std::string(reinterpret_cast<const char*>(data), size));
    reader.FirstPage();
    std::string text;
    // Asks for game 1, 2 or 3, whether or not the text holds that many; the result is not checked.
    reader.ReadGameText(text, 1 + static_cast<int64_t>(size % 3));
    reader.ReadAllGames([](const PgnHeader& h, std::string_view movetext) {
        LoadPgnGameText(*game, h, movetext, [](const std::string&) { return true; });
        std::string written;
        // The written text is dropped with each game: the writer is only run on whatever tree and
        // header the loader produced, and nothing is compared.
        WritePgnGame(*game, game->header, written, PGN_ALL_TAGS, true, true, true);
        return true;
    });
    return 0;
}
