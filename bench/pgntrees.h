#pragma once
// What the PGN benchmarks share: a fresh game slot, a game's tree as text for
// comparing readings, the opening of the file named first, and the process's
// resident memory.
#include <string>
#include <vector>

class CPartie;
class CPgnReader;

namespace pmbench {

CPartie& openGame();
// The header's main tags, the game comment and the tree: moves, marks, comments and variations.
std::string dumpGame(const CPartie& g);
// Opens args[0], saying why on standard error when it cannot.
bool openFile(const std::vector<std::string>& args, CPgnReader& reader);
// The process's peak resident memory so far, and the resident memory now, in megabytes.
double peakResidentMb();
double residentMb();

// `pgn FILE [--digest]`: every game of the file read into a move tree.
int runPgn(const std::vector<std::string>& args);

} // namespace pmbench
