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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CPartie* game = [] {
        Controleur().Reset();
        g_games[1] = new CPartie(1);
        g_games[1]->NewGame();
        return g_games[1];
    }();
    CPgnReader reader(1 + size % 97);
    reader.SetText(std::string(reinterpret_cast<const char*>(data), size));
    reader.FirstPage();
    std::string text;
    reader.ReadGameText(text, 1 + static_cast<int64_t>(size % 3));
    reader.ReadAllGames([](const PgnHeader& h, const std::string& movetext) {
        LoadPgnGameText(*game, h, movetext, [](const std::string&) { return true; });
        std::string written;
        WritePgnGame(*game, game->header, written, PGN_ALL_TAGS, true, true, true);
        return true;
    });
    return 0;
}
