/*
 * Carries open games between the game registry and a PGN file on behalf of the session code.
 * Writing turns one registered game into text, header included. Reading takes two steps: the file
 * first becomes independent records of header, text and tags, and each record is then loaded into
 * a slot that must already hold a game. The functions reach their callers as installed callbacks.
 */
#include "shell/sessionpgnio.h"

#include "gamefiles/pgnfiletags.h"
#include "gamefiles/pgnreader.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "gamestate/sessionpgn.h"
#include "shell/gamemodelworkspace.h"

namespace pm {

std::string WriteSessionGame(int game) {
    std::string out;
    if (!IsGame(game)) return out;
    const CPartie& g = *g_games[game];
    WritePgnGame(g, g.header, out, PGN_ALL_TAGS, true, true, true);
    return out;
}

std::vector<SessionPgnGame> ReadSessionGames(const std::string& path) {
    std::vector<SessionPgnGame> games;
    CPgnReader reader;
    if (!reader.Open(path).ok()) return games;
    reader.FirstPage();
    // Headers first: copying a game's text rescans the page.
    const int64_t first = reader.FirstGameNumber();
    for (int i = 0; i < reader.Kept(); ++i) games.push_back({std::string(), reader.Header(i)});
    for (size_t i = 0; i < games.size(); ++i) {
        // Text i must pair with header i, so the number counts from the first game: with first =
        // 1, i = 2 reads game 3.
        reader.ReadGameText(games[i].text, first + static_cast<int64_t>(i));
        games[i].tags = reader.CopiedTags();
    }
    return games;
}

void LoadSessionGame(int game, const SessionPgnGame& stored) {
    if (!IsGame(game)) return;
    CPartie& g = *g_games[game];
    if (!stored.text.empty()) {
        // Set before parsing, because the moves are played from this position.
        SetPgnField(g.header.FEN, stored.header.FEN);
        // ParseMoveText takes a writable buffer and the stored game is const, so it works on a
        // copy.
        std::string text = stored.text;
        g.ParseMoveText(text.data());
    }
    PgnHeader& h = g.header;
    const PgnHeader& s = stored.header;
    SetPgnField(h.Event, s.Event);
    SetPgnField(h.Site, s.Site);
    SetPgnField(h.Date, s.Date);
    SetPgnField(h.Round, s.Round);
    SetPgnField(h.White, s.White);
    SetPgnField(h.Black, s.Black);
    SetPgnField(h.ECO, s.ECO);
    h.result = s.result;
    SetPgnField(h.WhiteElo, s.WhiteElo);
    SetPgnField(h.BlackElo, s.BlackElo);
    SetPgnField(h.FEN, s.FEN);
    g.fileTags = TagsAsRead(stored.tags);
    // Comes last, since the path can only be followed once the moves exist.
    g.GoToPath(s.CurrentMove, 1);
}

void installSessionPgnIo() {
    SessionPgnOps& ops = sessionPgnOps();
    ops.write = WriteSessionGame;
    ops.read = ReadSessionGames;
    ops.load = LoadSessionGame;
    SetSessionPgnWriter(WriteSessionGame);
}

} // namespace pm
