/*
 * Maps each pmbench subcommand to its usage text and to the function that runs it. The runners
 * share one signature, a list of words in and an int out, so a single struct can hold them. They
 * are declared ahead of the table because it takes their addresses, and commands() then hands the
 * same table to every caller. The rows for timing the game's start, redraws and event gaps exist
 * only where PMBENCH_WINDOWS is defined.
 */
#include "bench/benchcommands.h"

#include <cstdio>

namespace pmbench {

// These declarations must agree with the definitions in namespace, name and parameter type. A
// different parameter would declare another overload, and the table's entry would fail at link
// time instead of here.
int runProfile(const std::vector<std::string>& args);
int runPgn(const std::vector<std::string>& args);
int runPgnRoundTrip(const std::vector<std::string>& args);
int runEpdRead(const std::vector<std::string>& args);
int runPgnBrowse(const std::vector<std::string>& args);
int runSelfplay(const std::vector<std::string>& args);
int runPerftCommand(const std::vector<std::string>& args);
int runSearch(const std::vector<std::string>& args);
int runEpd(const std::vector<std::string>& args);
int runSignature(const std::vector<std::string>& args);
int runUci(const std::vector<std::string>& args);
int runSprites(const std::vector<std::string>& args);
// Returns 2 for a missing or refused FEN and for an illegal move, otherwise 0, even when no book
// was found.
int runBook(const std::vector<std::string>& args);
int runMate(const std::vector<std::string>& args);
int runSound(const std::vector<std::string>& args);
// Returns 1 when the program does not start. Unhandled ids are printed and counted but leave the
// result at 0.
int runCommands(const std::vector<std::string>& args);
int runPrint(const std::vector<std::string>& args);
// This one, runPumpGap, runPollGap, runScale and runRender3D are used in the table only under
// PMBENCH_WINDOWS. A function that is declared but never used needs no definition, so a build
// without the macro still links.
int runStartup(const std::vector<std::string>& args);
int runFirstSearch(const std::vector<std::string>& args);
int runPumpGap(const std::vector<std::string>& args);
int runPollGap(const std::vector<std::string>& args);
int runScale(const std::vector<std::string>& args);
int runRender3D(const std::vector<std::string>& args);

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference or pointers to its rows.
const std::vector<Command>& commands() {
    // Each row follows the field order of Command: name, usage, function. A usage text gives the
    // arguments, then two spaces, then the description; a command without arguments begins with
    // the two spaces. Names and usages must be string literals or live as long, since Command
    // stores bare pointers.
    static const std::vector<Command> table = {
        {"profile", "FILE [N]  read N keys from a settings file", runProfile},
        {"pgn", "FILE [--digest]  read every game of a PGN file into move trees (--digest: a hash of the trees)",
         runPgn},
        {"pgn-roundtrip", "FILE  read, write and read again every game, comparing the trees",
         runPgnRoundTrip},
        {"pgn-browse", "FILE [WHITE]  the database list: first page, slider to the end and back, loading the last game, a filter on WHITE over the file",
         runPgnBrowse},
        {"epd-read", "FILE  read every line of an EPD file as a position", runEpdRead},
        {"selfplay",
         "N --movetime MS [--out FILE]  N engine games through the game model, as PGN (milliseconds per "
         "move)",
         runSelfplay},
        {"perft",
         "[--search] FEN DEPTH  count the leaves of the legal-move tree (--search: through the search board)",
         runPerftCommand},
        {"search", "[FEN] (--depth D | --movetime MS)  one move selection (no FEN: the fixed set, with its node sum; --positions lists it)",
         runSearch},
        {"epd", "FILE --movetime MS  solve the bm/am positions of a suite", runEpd},
        {"signature", "FILE DEPTH [COUNT] | --verify SIGNATURE  node counts of fixed-depth searches of a FEN or EPD file, or "
         "those searches again, checked against the counts recorded",
         runSignature},
        {"uci", "  a UCI front for matches against other engines", runUci},
        {"sprites", "BOARD.bmp SHEET.bmp [STEPS]  decode, compose a board, move a sprite", runSprites},
        {"book", "FEN|startpos [--policy P] [SAN moves...]  the book moves with their classes and weights",
         runBook},
        {"mate", "FEN N [--pn] [--hash UNITS]  a mate in N moves (--pn: proof numbers)", runMate},
        {"sound", "[VOICES]  mix VOICES looping slots (default 20) and parse a 10-second wave", runSound},
        {"commands", "  each menu command id of a first start, handled or unhandled, and the count unhandled",
         runCommands},
        {"print", "GAME.pgn OUT.pdf [--diagrams N]  print the first game's diagrams (N a page), move list and PGN text to a PDF",
         runPrint},
        {"first-search", "[--movetime MS] [--hash UNITS]  a timed search on a table just allocated at the game's size, then again warm: nodes and wall time of each",
         runFirstSearch},
#ifdef PMBENCH_WINDOWS
        {"startup",
         "[--splash] [--no-3d] [--trace] [--runs N] [--peer 'COMMAND']  time the game's start to its first board "
         "window (and splash, 3D board), its steps and its memory; a peer program started in turn with it",
         runStartup},
        {"scale",
         "[--games G] [--seconds S] [--level L] [--no-animation] [--gaps-over MS]  20 games on two 2D and two 3D boards each, with the tool windows, "
         "the engine playing all of them for a minute: pump gap (and each gap over MS), memory, slowest redraw of a "
         "move",
         runScale},
        {"render3d", "[FRAMES]  the first start's 3D board redrawn FRAMES times (default 100): time a frame",
         runRender3D},
        {"pump-gap", "[--ms MS] [--mode M]  longest wait between pumped events while the engine ponders, analyses, searches a mate, hints, plays from the book and at each level", runPumpGap},
        {"poll-gap", "[--ms MS] [--mode M] [--fresh N]  longest engine work without a poll, by kind of work, for the same works (--fresh: each in N fresh processes)", runPollGap},
#endif
    };
    // A new command needs both a declaration above and a row here.
    return table;
}

} // namespace pmbench
