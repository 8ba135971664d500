// Benchmarks of the engine, the file readers and the renderers. Each
// subcommand prints its results as "name value" lines.
#include "bench/benchcommands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const auto& commands = pmbench::commands();
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::printf("usage: pmbench COMMAND [ARGS]\ncommands:\n");
        for (const auto& c : commands) std::printf("  %-14s %s\n", c.name, c.usage);
        return argc < 2 ? 2 : 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : commands)
        if (std::strcmp(argv[1], c.name) == 0) return c.run(args);
    std::fprintf(stderr, "pmbench: unknown command %s\n", argv[1]);
    return 2;
}
