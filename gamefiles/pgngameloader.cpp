#include "gamefiles/pgngameloader.h"

#include <cstddef>
#include <cstring>
#include <iterator>

#include "gamefiles/pgnfiletags.h"
#include "gamefiles/pgnreader.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace {

// A tag the reader kept into the game's field of the same width: the field
// whole, which holds the value and its end, without measuring it.
template <size_t N>
void copyTag(char (&to)[N], const char (&from)[N]) {
    std::memcpy(to, from, N);
    to[N - 1] = 0;
}

} // namespace

MoveTextResult LoadPgnGameText(CPartie& game, const PgnHeader& tags, std::string_view movetext,
                               const UnknownTokenHandler& onUnknown, const PgnTagList& allTags) {
    // Only a FEN tag can be refused: the header is kept for that case alone.
    const bool keep = tags.FEN[0] != 0;
    PgnHeader before;
    if (keep) std::memcpy(&before, &game.header, sizeof before);
    copyTag(game.header.FEN, tags.FEN);
    game.header.result = PGN_UNKNOWN;
    MoveTextResult r = ReadMoveText(game, movetext, onUnknown, true);
    PgnHeader& h = game.header;
    if (r.startRefused) {
        if (keep) h = before;
        return r;
    }
    // The texts from Event to BlackElo lie side by side: one copy, then each one's end.
    constexpr size_t kFrom = offsetof(PgnHeader, Event), kTo = offsetof(PgnHeader, Annotator);
    std::memcpy(reinterpret_cast<char*>(&h) + kFrom, reinterpret_cast<const char*>(&tags) + kFrom, kTo - kFrom);
    for (char* end : {std::end(h.Event), std::end(h.White), std::end(h.Black), std::end(h.Site), std::end(h.Round),
                      std::end(h.Date), std::end(h.ECO), std::end(h.WhiteElo), std::end(h.BlackElo)})
        end[-1] = 0;
    // The start position's tag as the file wrote it (rights it could not have included).
    copyTag(h.FEN, tags.FEN);
    game.fileTags = TagsAsRead(allTags);
    // The tag's result counts; an unknown one leaves the result of the movetext.
    if (tags.result != PGN_UNKNOWN) h.result = tags.result;
    if (game.treeRoot && tags.CurrentMove[0]) game.GoToPath(tags.CurrentMove, 1, r.endState);
    return r;
}

namespace {

void tell(int64_t n, const std::string& text) {
    if (pm::IDialogHost* d = pm::host().dialogs)
        d->messageBox(text, pm::localFormat("Game n\xC2\xB0 %d", {static_cast<int>(n)}), pm::MB_OK_ONLY);
}

} // namespace

pm::Result<MoveTextResult> LoadPgnGame(CPgnReader& reader, int64_t n, int slot, const std::string& sourceName,
                                       const UnknownTokenHandler& onUnknown) {
    // A number that names no game, or one the filter hides, is refused without a word.
    std::string text;
    reader.ReadGameText(text, n);
    if (text.empty() || !IsGame(slot)) return pm::fail(std::string());
    int i = reader.FindHeader(n);
    if (i < 0) return pm::fail(std::string());
    const bool cutByTheEnd = reader.CopiedToEnd();
    PgnHeader tags = reader.Header(i);
    CPartie& game = *g_games[slot];
    const UnknownTokenHandler ask = onUnknown ? onUnknown : [n](const UnknownToken& t) { return AskAboutUnknownMove(n, t); };
    SuspendGameRedraw(slot);
    MoveTextResult r = LoadPgnGameText(game, tags, text, ask, reader.CopiedTags());
    ResumeGameRedraw(slot);
    if (r.startRefused)
        return pm::fail(pm::localFormat("Game %d: its start position cannot be set up.\n%s", {static_cast<int>(n), r.error}));
    game.SetSourceText(("\"" + sourceName + "\", " + std::to_string(n) + "\r\n").c_str());
    if (!onUnknown) {
        // A game whose text stops with the file, without its result, was cut short.
        if (cutByTheEnd && (r.endedInside || !r.terminated))
            tell(n, pm::localFormat("The file %s ends in the middle of game %d: the game is read as far as it goes.",
                                    {sourceName, static_cast<int>(n)}));
        else if (!r.error.empty())
            tell(n, r.error);
    }
    return r;
}
