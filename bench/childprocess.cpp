/*
 * Runs a program in a throwaway home folder, reads what it prints through a pipe and measures its
 * time and memory. TempHome owns the folder, and ChildProcess owns the process and the pipe's read
 * end. start() needs a home that is ok(); readOutput() is then called until it returns false, and
 * stop() kills and reaps the child. Declare the home before the process, so that the child is dead
 * before its folder is removed.
 */
#include "bench/childprocess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pmbench {

TempHome::TempHome() {
    // mkdtemp writes over the X's, so this must be a writable array. On failure path_ stays empty,
    // which is what ok() tests.
    char name[] = "/tmp/pmbench-home-XXXXXX";
    if (mkdtemp(name)) path_ = name;
}

TempHome::~TempHome() { remove(); }

void TempHome::makeCurrent() const {
    ::setenv("HOME", path_.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
}

void TempHome::remove() {
    std::error_code ignored;
    // Errors are dropped because the destructor runs this too. Clearing the path makes a second
    // call do nothing.
    if (ok()) std::filesystem::remove_all(path_, ignored);
    path_.clear();
}

bool TempHome::writeConfig(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = std::filesystem::path(path_) / ".config" / relative;
    std::error_code e;
    std::filesystem::create_directories(file.parent_path(), e);
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::start(const std::vector<std::string>& argv, const TempHome& home,
                         const std::vector<std::string>& extra) {
    if (argv.empty() || !home.ok()) return false;
    int out[2];
    if (pipe(out) != 0) return false;
    std::vector<std::string> env;
    // The inherited values are left out, not just followed by new ones: with a name listed twice,
    // it is up to the program which one it sees.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "HOME=", 5) && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) &&
            std::strncmp(*e, "XDG_DATA_HOME=", 14))
            env.emplace_back(*e);
    env.push_back("HOME=" + home.path());
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp, args;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // A copy, because the spawn wants char* and argv is const. args and envp point into words and
    // env, which must not change until the spawn is done.
    std::vector<std::string> words = argv;
    for (auto& a : words) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Taken before the spawn, so elapsedMs() includes the launch itself.
    started_ = std::chrono::steady_clock::now();
    const int spawned = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read() would never report the end of output after
    // the child exits.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        // The pid is not defined after a failed spawn; zero keeps stop() from killing an unrelated
        // process.
        pid_ = 0;
        return false;
    }
    out_ = out[0];
    return true;
}

bool ChildProcess::readOutput(std::string& out, int timeoutMs) {
    if (out_ < 0) {
        // Waits the full time, so a caller's loop does not spin once the output is closed.
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return false;
    }
    pollfd p{out_, POLLIN, 0};
    // Silence within the timeout is not the end: true with nothing appended.
    if (poll(&p, 1, timeoutMs) <= 0) return true;
    char buf[4096];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) {
        close(out_);
        out_ = -1;
        return false;
    }
    out.append(buf, static_cast<size_t>(n));
    return true;
}

double residentMb(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
}

double ChildProcess::elapsedMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
}

void ChildProcess::stop() {
    // The test matters: kill() with pid 0 would signal pmbench's whole process group.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Reaps the child, which would otherwise remain as a zombie.
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    if (out_ >= 0) close(out_);
    out_ = -1;
}

} // namespace pmbench
