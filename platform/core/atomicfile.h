#pragma once
// Writing a whole file so that a program killed meanwhile leaves either the
// old file or the new one, never half of it: the text goes to a file beside
// it, which then takes its name.
#include <optional>
#include <string>
#include <string_view>

namespace pm {

bool writeFileAtomically(const std::string& path, std::string_view text);
// Removes a file after the writes of it still waiting; true when it is gone.
bool removeFileAtomically(const std::string& path);

// While one lives, its thread's writes and removals above are handed to a
// worker thread, which does them in order; a newer text of a file supersedes
// one not yet written. Writes outside it wait for the worker's write of the
// same moment, then drop what it still had of that file.
class LaterFileWrites {
public:
    LaterFileWrites();
    ~LaterFileWrites();
    LaterFileWrites(const LaterFileWrites&) = delete;
    LaterFileWrites& operator=(const LaterFileWrites&) = delete;
};

// The text a file has once the waiting writes are done; nothing when it will not exist.
std::optional<std::string> readFileAsWritten(const std::string& path);
// Returns once every handed write is on disk.
void waitForFileWrites();

} // namespace pm
