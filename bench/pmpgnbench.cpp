// `pmpgnbench FILE [--digest]`: `pmbench pgn` in a program of the game-file,
// game-state and engine libraries alone, without Qt and the other libraries
// pmbench links, so that its peak resident memory is the reading's own.
#include <string>
#include <vector>

#include "bench/pgntrees.h"

int main(int argc, char** argv) { return pmbench::runPgn(std::vector<std::string>(argv + 1, argv + argc)); }
