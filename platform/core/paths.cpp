/*
 * Works out the program's folders from the environment, the executable's own location and the
 * directory at start; the configuration and data folders are created whenever they are asked for.
 */
#include "platform/core/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pm {
namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset.
    return (v && *v) ? std::string(v) : fallback;
}

std::string homeDir() { return envOr("HOME", "/tmp"); }

const std::string& initialDir() {
    // Read once and then kept, so a later change of directory does not show; empty if it cannot be
    // read.
    static const std::string dir = [] {
        std::error_code ec;
        fs::path p = fs::current_path(ec);
        return ec ? std::string() : p.string();
    }();
    return dir;
}

// Taken during static initialisation, before anything can change directory.
[[maybe_unused]] const std::string& g_startDirAtLoad = initialDir();

} // namespace

std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string installRoot() {
    const char* over = std::getenv("PELLOMAR2_DATA");
    if (over && *over) return over;
    // From /opt/p/bin this gives /opt/p/share/pellomar2; the ".." is resolved in the text alone,
    // without asking the disk.
    return (fs::path(executableDir()) / ".." / "share" / "pellomar2").lexically_normal().string();
}

std::string configDir() {
    std::string dir = envOr("XDG_CONFIG_HOME", homeDir() + "/.config") + "/pellomar2";
    ensureDir(dir);
    return dir;
}

std::string userDataDir() {
    std::string dir = envOr("XDG_DATA_HOME", homeDir() + "/.local/share") + "/pellomar2";
    ensureDir(dir);
    return dir;
}

std::string startDir() { return initialDir(); }

std::string siblingProgram(const std::string& name) {
    fs::path p = fs::path(executableDir()) / name;
    std::error_code ec;
    // A folder of that name or a file without execute permission does not count.
    if (fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0) return p.string();
    return {};
}

bool ensureDir(const std::string& path) {
    std::error_code ec;
    // Returns false for a folder that already exists, so the answer comes from the test below.
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::string toSlashes(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

} // namespace pm
