// libFuzzer entry: the bytes as the movetext of one PGN game, read into a
// game's move tree on its own. The tree written as PGN must read back with
// the same main line, and from then on read and write the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamefiles/pgnmovetextreader.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "tests/gamefiles/treedump.h"
#include "tests/gamefiles/fuzz/freshgame.h"
#include "tests/support/fuzzentry.h"

namespace {

pm::fuzz::Seeds seeds() {
    std::string game = pm::fuzz::fileBytes(std::string(PM_SOURCE_DIR) + "/tests/shell/data/game40.pgn");
    const size_t movetext = game.find("\n1.");
    return {
        {"game40.txt", movetext == std::string::npos ? game : game.substr(movetext + 1)},
        {"variations.txt", "1. e4 e5 (1... c5 2. Nf3 (2. c3) 2... d6) 2. Nf3 {first} {second} Nc6 3. Bb5 $1 a6 1-0"},
        {"marks.txt", "1. Nf3!? d5 2. g3+= $1 ; a line comment (d4)\n%escape\n2... Nc6 3. Bg2 ?? *"},
        {"coordinates.txt", "1. e2-e4 e7e5 2. Ng1-f3 Nb8c6 3. O-O-O 0-0 1/2-1/2"},
        {"promotion.txt", "1. h4 g5 2. hxg5 h6 3. gxh6 Nf6 4. h7 Ng8 5. hxg8=Q Rxg8 6. Rh7 e6 7. Rxf7 Qh4 0-1"},
    };
}

// What the writer may change in a comment: it wraps it where it has blanks,
// so runs of blanks and line breaks compare as one blank, and it writes its
// braces as parentheses.
std::string normalised(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank && (out.empty() || out.back() != ' ')) out += ' ';
        if (!blank) out += c == '{' ? '(' : c == '}' ? ')' : c;
    }
    return out;
}

// The moves of the main line.
std::string mainLine(const MoveNode* node) {
    std::string out;
    for (; node; node = node->continuation) out += node->text + " ";
    return out;
}

std::string written(const CPartie& game) {
    std::string out;
    WritePgnGame(game, game.header, out, PGN_NO_TAGS, true, false, true);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool stopAtUnknown = size % 5 == 0;
    const auto onUnknown = [stopAtUnknown](const std::string&) { return !stopAtUnknown; };
    CPartie& game = freshGame();
    ReadMoveText(game, std::string_view(reinterpret_cast<const char*>(data), size), onUnknown);
    const std::string line = mainLine(game.treeRoot);
    const std::string first = written(game);
    if (getenv("DUMP")) { fwrite(first.data(), 1, first.size(), stderr); fprintf(stderr, "\nLINE<<%s>>\nTREE<<%s>>\n", line.c_str(), DumpTree(game.treeRoot).c_str()); }

    // Read back, the main line stays. An alternative that repeats its move
    // may join it (a pawn push written "g3" is also the coordinate form,
    // which follows an equal main move), and what followed it then goes on
    // from there: at the end of the main line, that lengthens it. The text
    // settles after this second reading.
    CPartie& again = freshGame();
    const MoveTextResult reread = ReadMoveText(again, first, [](const std::string&) { return false; });
    pm::fuzz::require(reread.unknownTokens == 0, "the written movetext has unknown tokens");
    const std::string lineAgain = mainLine(again.treeRoot);
    pm::fuzz::requireSame(line, lineAgain.substr(0, line.size()), "the written movetext reads another main line");
    const std::string second = written(again);
    const std::string tree = normalised(DumpTree(again.treeRoot));

    CPartie& third = freshGame();
    ReadMoveText(third, second, [](const std::string&) { return false; });
    pm::fuzz::requireSame(tree, normalised(DumpTree(third.treeRoot)), "the movetext read back reads another tree");
    pm::fuzz::requireSame(normalised(second), normalised(written(third)), "the tree read back is written otherwise");
    return 0;
}
