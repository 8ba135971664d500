#include "gamefiles/pgngameloader.h"

#include "gamefiles/pgnfiletags.h"
#include "gamefiles/pgnreader.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

MoveTextResult LoadPgnGameText(CPartie& game, const PgnHeader& tags, const std::string& movetext,
                               const UnknownTokenHandler& onUnknown, const PgnTagList& allTags) {
    SetPgnField(game.header.FEN, tags.FEN);
    game.header.result = PGN_UNKNOWN;
    MoveTextResult r = ReadMoveText(game, movetext, onUnknown);
    PgnHeader& h = game.header;
    SetPgnField(h.Event, tags.Event);
    SetPgnField(h.Site, tags.Site);
    SetPgnField(h.Date, tags.Date);
    SetPgnField(h.Round, tags.Round);
    SetPgnField(h.White, tags.White);
    SetPgnField(h.Black, tags.Black);
    SetPgnField(h.ECO, tags.ECO);
    SetPgnField(h.WhiteElo, tags.WhiteElo);
    SetPgnField(h.BlackElo, tags.BlackElo);
    // The start position's tag as the file wrote it (rights it could not have included).
    SetPgnField(h.FEN, tags.FEN);
    game.fileTags = TagsBeyondHeader(h, allTags);
    // The tag's result counts; an unknown one leaves the result of the movetext.
    if (tags.result != PGN_UNKNOWN) h.result = tags.result;
    if (game.treeRoot && tags.CurrentMove[0]) game.GoToPath(tags.CurrentMove, 1);
    return r;
}

pm::Result<MoveTextResult> LoadPgnGame(CPgnReader& reader, int64_t n, int slot, const std::string& sourceName,
                                       const UnknownTokenHandler& onUnknown) {
    std::string text;
    reader.ReadGameText(text, n);
    if (text.empty()) return pm::fail("no game " + std::to_string(n));
    if (!IsGame(slot)) return pm::fail("no game in slot " + std::to_string(slot));
    int i = reader.FindHeader(n);
    if (i < 0) return pm::fail("game " + std::to_string(n) + " is hidden by the filter");
    PgnHeader tags = reader.Header(i);
    CPartie& game = *g_games[slot];
    SuspendGameRedraw(slot);
    MoveTextResult r = LoadPgnGameText(game, tags, text, onUnknown, reader.CopiedTags());
    ResumeGameRedraw(slot);
    game.SetSourceText(("\"" + sourceName + "\", " + std::to_string(n) + "\r\n").c_str());
    return r;
}
