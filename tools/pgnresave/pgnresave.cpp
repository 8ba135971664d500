// pm_pgnresave IN OUT: loads every game of the PGN file IN as the PGN
// database dialog does and appends it to OUT as a save does, with every tag,
// the result, the engine settings and the comments. Prints the number of
// games, and of moves it could not read.
#include <cstdio>
#include <fstream>
#include <string>

#include "gamefiles/pgnfiletags.h"
#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.pgn OUT.pgn\n", argv[0]);
        return 2;
    }
    Controleur().Reset();
    ResetRegistries();
    g_games[1] = new CPartie(1);
    CPgnReader reader;
    if (!reader.Open(argv[1]).ok()) {
        std::fprintf(stderr, "%s cannot be read\n", argv[1]);
        return 1;
    }
    reader.FirstPage();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    int games = 0, unknown = 0, refused = 0;
    const auto readOn = [&](const UnknownToken& t) {
        std::fprintf(stderr, "game %d, move %s: %s\n", games + 1, t.move.c_str(), t.token.c_str());
        return true;
    };
    for (int64_t n = 1;; ++n) {
        auto loaded = LoadPgnGame(reader, n, 1, argv[1], readOn);
        if (!loaded.ok() && loaded.error().empty()) break;
        ++games;
        if (!loaded.ok()) {
            std::fprintf(stderr, "game %lld refused: %s\n", static_cast<long long>(n), loaded.error().c_str());
            ++refused;
            continue;
        }
        unknown += loaded->unknownTokens;
        // The tags the save's header dialog starts with.
        PgnDisplayOptions() = PgnTagOptions{};
        SwitchOnTagsRead(g_games[1]->fileTags, PgnDisplayOptions());
        std::string text;
        WritePgnGame(*g_games[1], g_games[1]->header, text, PGN_ALL_TAGS, true, true, true);
        if (games > 1) out << "\r\n";
        out << text;
    }
    std::printf("games %d unknown %d refused %d\n", games, unknown, refused);
    ResetRegistries();
    return 0;
}
