// libFuzzer entry: the same bytes as a FEN line, a .eck file and a ChessBase
// game record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gamefiles/chessbasereader.h"
#include "gamefiles/eckgame.h"
#include "gamefiles/eckrecord.h"
#include "gamefiles/fengame.h"
#include "gamefiles/pgnmovetextreader.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "tests/support/fuzzentry.h"

namespace {

// FEN lines, and a game as the program saves it in its own binary file.
pm::fuzz::Seeds seeds() {
    Controleur().Reset();
    // The game goes into slot 1 of the registry because SaveEckGame below is given the number 1,
    // not the object.
    g_games[1] = new CPartie(1);
    g_games[1]->NewGame();
    ReadMoveText(*g_games[1], "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. O-O", [](const std::string&) { return true; });
    const std::string path = pm::fuzz::scratchPath("seed.eck");
    // A save that fails leaves an empty seed. The bytes have to be read here, before the next line
    // removes the scratch file.
    std::string eck = SaveEckGame(path, 1).ok() ? pm::fuzz::fileBytes(path) : std::string();
    std::remove(path.c_str());
    return {
        {"start.fen", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
        {"castling.fen", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
        {"game.eck", eck},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs on the first input only, so game 1 is built once and stays in
    // place for later inputs.
    static bool ready = [] {
        Controleur().Reset();
        g_games[1] = new CPartie(1);
        g_games[1]->NewGame();
        return true;
    }();
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    // An odd size passes 1 and an even size 0, so both values are reached without spending an
    // input byte.
    ParseFen(text, 1, static_cast<int>(size % 2));
    ReadEckRecord(std::vector<uint8_t>(data, data + size), 499);
    // A base of one game whose record is the input.
    static const std::string base = "/tmp/pm_fuzz_base";
    // Three 32-bit numbers, laid out as writeCbfBase does: the game count plus one, the start of
    // game 1 (offset 0 is stored as 2), and the end, filled in below.
    uint8_t index[12] = {0, 0, 0, 2, 0, 0, 0, 2};
    uint32_t end = static_cast<uint32_t>(size + 3);
    // Highest byte first: 300 input bytes give an end of 303, stored as 0, 0, 1, 47.
    for (int i = 0; i < 4; ++i) index[8 + i] = static_cast<uint8_t>(end >> (24 - 8 * i));
    if (std::FILE* f = std::fopen((base + ".cbi").c_str(), "wb")) {
        std::fwrite(index, 1, sizeof index, f);
        std::fclose(f);
    }
    if (std::FILE* f = std::fopen((base + ".cbf").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CbfReadOut out;
    ReadChessBaseGames(base, 1, 1, false, out);
    return 0;
}
