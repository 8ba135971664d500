#include "bench/benchcommands.h"

#include <cstdio>

namespace pmbench {

int runProfile(const std::vector<std::string>& args);
int runSelfplay(const std::vector<std::string>& args);
int runPerftCommand(const std::vector<std::string>& args);
int runSprites(const std::vector<std::string>& args);

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"profile", "FILE [N]  read N keys from a settings file", runProfile},
        {"selfplay", "N --movetime MS [--out FILE]  N engine games through the game model, as PGN", runSelfplay},
        {"perft", "[--search] FEN DEPTH  count the leaves of the legal-move tree (--search: through the search board)", runPerftCommand},
        {"sprites", "BOARD.bmp SHEET.bmp [STEPS]  decode, compose a board, move a sprite", runSprites},
    };
    return table;
}

void report(const char* name, double value) { std::printf("%s %.6g\n", name, value); }
void report(const char* name, const std::string& value) { std::printf("%s %s\n", name, value.c_str()); }

} // namespace pmbench
