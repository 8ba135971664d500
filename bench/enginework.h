#pragma once
// The kinds of engine work the game runs from its event loop (pondering,
// analysis, both mate searches, a hint, the book, a move at each level), each
// started as a command starts it and stopped as the user stops it, for the
// benchmarks that watch how long the windows wait.
#include <functional>
#include <string>
#include <vector>

namespace pmbench {

struct EngineWork {
    std::string name;
    std::function<void()> start; // runs inside an event handler
    std::function<void()> stop;  // asks the engine to stop, through the request road
};

const std::vector<EngineWork>& engineWorks();

// The offscreen application with the shell's event pump and quiet dialogs, made once.
void startEngineApplication();

// Runs the work from inside an event handler and serves the event loop until
// the engine is done; after stopMs the stop is asked. `tick` runs at every
// turn of a 1 ms timer meanwhile.
void runEngineWork(const EngineWork& work, int stopMs, const std::function<void()>& tick);

// The options both benchmarks take: --ms MS (default 1500) and --mode NAME.
struct WorkOptions {
    int stopMs = 1500;
    std::string only;
    bool parse(const std::vector<std::string>& args, size_t& i);
};

} // namespace pmbench
