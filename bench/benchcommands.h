#pragma once
// The table of pmbench subcommands; each lives in a file of its own.
#include <string>
#include <vector>

namespace pmbench {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& commands();

// "name value" on one line.
void report(const char* name, double value);
void report(const char* name, const std::string& value);

} // namespace pmbench
