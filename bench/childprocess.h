#pragma once
// A program started beside pmbench in a home of its own, with its standard
// output read back, its resident memory read from /proc, and killed at the end.
#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace pmbench {

// The resident memory of a process, from /proc; 0 when it is gone.
double residentMb(pid_t pid);

// A fresh home folder, removed with everything in it at the end.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // Removes it now, for a program that ends without unwinding.
    void remove();
    // Writes a file under the home's .config folder, making its folders.
    bool writeConfig(const std::string& relative, const std::string& text) const;
    // Makes it this process's home, XDG folders unset, for a program started in it.
    void makeCurrent() const;

private:
    std::string path_;
};

// The command line of the program started inside pmbench: no splash window.
struct InProcessArgs {
    int argc = 2;
    char name[8] = "pmbench";
    char noSplash[12] = "--no-splash";
    char* argv[3] = {name, noSplash, nullptr};
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // HOME is the home's folder, XDG folders unset; extra: "NAME=value" entries.
    bool start(const std::vector<std::string>& argv, const TempHome& home, const std::vector<std::string>& extra);
    // Appends what the program wrote within timeoutMs; false once it closed its output.
    bool readOutput(std::string& out, int timeoutMs);
    double residentMb() const { return pmbench::residentMb(pid_); }
    double elapsedMs() const;
    std::chrono::steady_clock::time_point started() const { return started_; }
    pid_t pid() const { return pid_; }
    void stop();

private:
    pid_t pid_ = 0;
    int out_ = -1;
    std::chrono::steady_clock::time_point started_;
};

} // namespace pmbench
