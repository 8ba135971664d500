/*
 * Turns a game tree and its header into PGN text, piece by piece in one string. WritePgnGame
 * clears the string, then adds the tags, a leading comment, the moves and the result in that
 * order. Which tags go out depends on the tag set and on a switch block shared by the whole
 * program, which a PgnTagsInEffect object swaps for its lifetime. The walk of the tree hands the
 * column on by reference, so variations and main line wrap as one text.
 */
#include "gamefiles/pgnwriter.h"

#include <cstdio>
#include <cstring>

#include "gamefiles/pgnfiletags.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "motlib/hashtable.h"
#include "platform/profile/profilefile.h"

namespace {

// A brace inside a comment would end it early or, read back, empty it.
char commentChar(char c) { return c == '}' ? ')' : c == '{' ? '(' : c; }

// Indexed by moveMark 1 to 6. Each mark brings the blank that parts it from what follows; for
// other values WritePgnMoves adds the blank itself.
constexpr const char* kMoveMarks[7] = {"", "! ", "? ", "!! ", "?? ", "!? ", "?! "};

// A value never ends in blanks: a fixed-width field (the opening's code,
// "B01 ") or a typed name keeps only its text.
void tag(std::string& out, const char* name, const std::string& value) {
    out += '[';
    out += name;
    out += " \"";
    const size_t end = value.find_last_not_of(" \t");
    out.append(value, 0, end == std::string::npos ? 0 : end + 1);
    out += "\"]\r\n";
}

// An empty rating and one that starts with "0" both count as none.
bool hasElo(const char* elo) { return elo[0] != 0 && elo[0] != '0'; }

const char* levelName(int level) {
    const char* name = LevelEnglishName(level);
    return name ? name : "";
}

} // namespace

PgnTagOptions& PgnDisplayOptions() {
    static PgnTagOptions block;
    return block;
}

PgnTagOptions& PgnFileOptions() {
    static PgnTagOptions block;
    return block;
}

// saved_ is filled before the body overwrites the shared block. Objects that overlap must end in
// reverse order, as nested scopes do, or the wrong block is left in effect.
PgnTagsInEffect::PgnTagsInEffect(const PgnTagOptions& tags) : saved_(PgnDisplayOptions()) {
    PgnDisplayOptions() = tags;
}

PgnTagsInEffect::~PgnTagsInEffect() {
    PgnDisplayOptions() = saved_;
}

void LoadPgnTagOptions(const std::string& file) {
    for (auto [key, block] : {std::pair{"PGN Display options", &PgnDisplayOptions()},
                              std::pair{"PGN file options", &PgnFileOptions()}}) {
        // Read into a separate block, so that a failed read leaves the one in use as it was. The
        // keys must match those SavePgnTagOptions writes.
        PgnTagOptions read;
        if (pm::profile::getStruct(file, "Design", key, read.on, sizeof read.on)) *block = read;
    }
}

void SavePgnTagOptions(const std::string& file) {
    pm::profile::writeStruct(file, "Design", "PGN Display options", PgnDisplayOptions().on, sizeof PgnDisplayOptions().on);
    pm::profile::writeStruct(file, "Design", "PGN file options", PgnFileOptions().on, sizeof PgnFileOptions().on);
}

// A value a"b becomes a\"b, which PgnTagLine turns back on reading. value must not be null.
std::string EscapePgnValue(const char* value) {
    std::string out;
    for (const char* p = value; *p; ++p) {
        if (*p == '"' || *p == '\\') out.push_back('\\');
        out.push_back(*p);
    }
    return out;
}

// Cuts only the first " ep." and keeps what follows it: "exd6 ep.+" becomes "exd6+".
std::string PgnMoveText(const char* text) {
    std::string t(text);
    size_t ep = t.find(" ep.");
    if (ep != std::string::npos) t.erase(ep, 4);
    return t;
}

// Appends to out. PGN_POSITION_TAGS lets through only SetUp, FEN, ECO and CurrentMove; FEN and the
// header's Annotator heed no switch.
void WritePgnTags(const CPartie& game, const PgnHeader& h, std::string& out, int tagSet) {
    const PgnTagOptions& on = PgnDisplayOptions();
    using S = PgnTagOptions;
    bool all = tagSet == PGN_ALL_TAGS;
    // A tag as the game holds it, its file's whole value while the header keeps
    // that value's cut; an empty one of the seven that every game has is unknown.
    auto value = [&](const char* name, const char* field, size_t width, const char* unknown = "") {
        std::string v = WholeTagValue(game.fileTags, name, field, width);
        return v.empty() ? std::string(unknown) : EscapePgnValue(v.c_str());
    };
    auto player = [&](int side) {
        if (game.playerType[side] == PT_NETWORK) return pm::localText("Human");
        return side == 0 ? value("White", h.White, sizeof h.White, "?") : value("Black", h.Black, sizeof h.Black, "?");
    };
    // No empty line before the tags: a file starts with its first tag, and
    // games put one after another get theirs from the writer of the file.
    if (all && on[S::EVENT]) tag(out, "Event", value("Event", h.Event, sizeof h.Event, "?"));
    if (all && on[S::SITE]) tag(out, "Site", value("Site", h.Site, sizeof h.Site, "?"));
    if (all && on[S::DATE]) tag(out, "Date", value("Date", h.Date, sizeof h.Date, "????.??.??"));
    if (all && on[S::ROUND]) tag(out, "Round", value("Round", h.Round, sizeof h.Round, "?"));
    if (all && on[S::WHITE]) tag(out, "White", player(0));
    if (all && on[S::WHITE_ELO] && hasElo(h.WhiteElo)) tag(out, "WhiteElo", EscapePgnValue(h.WhiteElo));
    if (all && on[S::BLACK]) tag(out, "Black", player(1));
    if (all && on[S::BLACK_ELO] && hasElo(h.BlackElo)) tag(out, "BlackElo", EscapePgnValue(h.BlackElo));
    // Without the FEN a reader would play the moves from the normal starting position.
    if (tagSet != PGN_NO_TAGS && h.FEN[0]) {
        // Other readers take a FEN tag only with SetUp beside it.
        tag(out, "SetUp", "1");
        tag(out, "FEN", value("FEN", h.FEN, sizeof h.FEN));
    }
    // The game's own code, else that of the opening its moves reached.
    const std::string& opening = game.openingName;
    if (tagSet != PGN_NO_TAGS && on[S::ECO]) {
        // An opening name that starts with "B01 " gives those four characters, which tag trims to
        // "B01"; one that starts with "NON" gives no tag.
        if (h.ECO[0])
            tag(out, "ECO", value("ECO", h.ECO, sizeof h.ECO));
        else if (!opening.empty() && opening.compare(0, 3, "NON") != 0)
            tag(out, "ECO", EscapePgnValue(opening.substr(0, 4).c_str()));
    }
    if (all && h.Annotator[0]) tag(out, "Annotator", EscapePgnValue(h.Annotator));
    // The file's other tags, as they were read.
    if (all)
        for (const PgnTag& t : game.fileTags) {
            if (WrittenFromHeader(t.name) || (h.Annotator[0] && t.name == "Annotator")) continue;
            tag(out, t.name.c_str(), EscapePgnValue(t.value.c_str()));
        }
    if (all && on[S::RESULT]) tag(out, "Result", PgnResultText(h.result));
    if (tagSet != PGN_NO_TAGS && on[S::CURRENT_MOVE]) {
        std::string path = "0";
        if (game.treeState != 2 && game.currentNode) game.FormatMovePath(path);
        // Written without a line end, unlike the other tags: the "\r\n" below closes this line,
        // and WritePgnGame adds the empty line after it.
        out += "[CurrentMove \"" + path + "\"]";
    }
    out += "\r\n";
}

void WriteEngineSettingsComment(std::string& out, const CPartie& game) {
    static const char* books[] = {"Tournament", "Normal", "Blitz"};
    const char* book = !game.bookOn ? "None" : (game.bookMode <= 2 ? books[game.bookMode] : "Normal");
    char contempt[32];
    std::snprintf(contempt, sizeof contempt, "%2.2f", game.position.Contempt / 100.0);
    // Less than one unit counts as one, so Hash is at least 64K; 16 units give 1024K.
    int32_t units = TailleHash < 1 ? 1 : TailleHash;
    char text[256];
    // Each hash unit is 4096 entries of 16 bytes: 64 KB.
    std::snprintf(text, sizeof text, "PMI(Level=%s,Book=%s,\r\nContempt=%s,Hash=%dK)", levelName(game.level),
                  book, contempt, static_cast<int>(units * 64));
    out += text;
}

// number is the move's own number when White is to move, but one more when Black is, since the
// loop first takes one off. From (1, true) White writes "1. ", the step makes it 2, Black's turn
// brings it back to 1, and the next step gives White "2. ".
void WritePgnMoves(int number, bool white, const MoveNode* node, std::string& out, bool withComments, int& column) {
    // Along the main continuation by a loop, into alternatives by recursion.
    for (; node; node = node->continuation, ++number, white = !white) {
        if (white) {
            std::string n = std::to_string(number) + ". ";
            out += n;
            column += static_cast<int>(n.size());
        } else {
            --number;
        }
        std::string text = PgnMoveText(node->text.c_str());
        out += text;
        column += static_cast<int>(text.size());
        if (node->moveMark >= 1 && node->moveMark <= 6) {
            out += kMoveMarks[node->moveMark];
            column += static_cast<int>(std::strlen(kMoveMarks[node->moveMark]));
        } else {
            out += ' ';
            ++column;
        }
        // The check comes after the whole move, so a break never parts a number from its move, and
        // a line may pass 70 by a little.
        if (column > 70) out += "\r\n", column = 0;
        if (node->positionMark) {
            std::string nag = "$" + std::to_string(node->positionMark) + " ";
            out += nag;
            column += static_cast<int>(nag.size());
            if (column > 70) out += "\r\n", column = 0;
        }
        if (withComments && !node->comment.empty()) {
            out += '{';
            bool pending = false;
            for (char c : node->comment) {
                // "\r" is dropped and "\n" becomes a blank below, so the comment's own line breaks
                // are lost and it wraps by length alone.
                if (c == '\r') continue;
                c = commentChar(c);
                if (c == '\n') {
                    out += ' ';
                    ++column;
                } else if (c == ' ') {
                    // Past column 65 the next blank turns into the line break, so no word is
                    // split. A blank right after a break is dropped.
                    if (pending) {
                        out += "\r\n";
                        column = 0;
                        pending = false;
                    } else if (!out.empty() && out.back() != '\n') {
                        out += ' ';
                        ++column;
                    }
                } else {
                    out += c;
                    if (++column > 65) pending = true;
                }
            }
            ++column;
            out += "} ";
        }
        if (node->alternative) {
            if (white) {
                out += " (";
                column += 2;
                WritePgnMoves(number, true, node->alternative, out, withComments, column);
            } else {
                std::string n = " (" + std::to_string(number) + "... ";
                out += n;
                column += static_cast<int>(n.size());
                // The call takes one off for Black: at move 5 this writes "5... " and passes 6,
                // which becomes 5 again, and White's reply gets "6. ".
                WritePgnMoves(number + 1, false, node->alternative, out, withComments, column);
            }
            out += ") ";
        }
    }
}

void WritePgnGame(const CPartie& game, const PgnHeader& header, std::string& out, int tagSet, bool withResult,
                  bool withEngineSettings, bool withComments) {
    out.clear();
    if (tagSet != PGN_NO_TAGS) {
        WritePgnTags(game, header, out, tagSet);
        out += "\r\n";
    }
    if (withComments) {
        // The braces go out even when there is nothing to put in them. The game comment keeps its
        // line breaks, unlike a move's comment.
        out += '{';
        if (withEngineSettings) WriteEngineSettingsComment(out, game);
        for (char c : game.gameComment) out += commentChar(c);
        out += "}\r\n";
    }
    int column = 0;
    const MoveNode* first = game.treeRoot;
    // With startSide 1 but no moves the other branch runs and writes nothing, so no lone "1... "
    // appears.
    if (game.startSide == 1 && first) {
        // Black moves first: its move keeps its marks, comment and alternatives.
        out += "1... ";
        column = 5;
        WritePgnMoves(2, false, first, out, withComments, column);
    } else {
        WritePgnMoves(1, true, first, out, withComments, column);
    }
    if (withResult) {
        out += ' ';
        out += PgnResultText(header.result);
    }
    out += "\r\n";
}
