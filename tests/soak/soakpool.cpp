// Writes the soak's game files that only the program's own writers make
// right: a .eck game with a variation and a comment, a set-up .eck position
// and a small ChessBase base. The driver adds the text files, the broken
// copies and the fixtures of the tests.
#include <cstdio>
#include <string>

#include "gamefiles/eckgame.h"
#include "gamefiles/fengame.h"
#include "gamefiles/pgnmovetextreader.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "tests/gamefiles/gamefilefixtures.h"
#include "tests/support/fakehost.h"

namespace {

bool saveEck(const std::string& path, const char* fen, const char* moves) {
    delete g_games[1];
    g_games[1] = new CPartie(1);
    g_games[1]->NewGame();
    if (*fen && !ParseFen(fen, 1, 0).ok()) return false;
    ReadMoveText(*g_games[1], moves, [](const std::string&) { return true; });
    return SaveEckGame(path, 1).ok();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soak_pool DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    pm::testing::FakeHost host;
    Controleur().Reset();
    ResetRegistries();
    g_multiline = 0;
    g_language = 6;
    bool ok = saveEck(dir + "/ruy.eck", "", "1. e4 e5 (1... c5 2. Nf3) 2. Nf3 {a comment} Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O");
    ok = saveEck(dir + "/endgame.eck", "4k3/8/8/3K4/8/8/4P3/8 w - - 0 1", "1. e4 Kd7 2. e5") && ok;
    pm::testing::writeCbfBase(dir + "/base", 12);
    ResetRegistries();
    Controleur().Reset();
    return ok ? 0 : 1;
}
