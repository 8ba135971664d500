/*
 * Runs a UCI chess engine as a child process and turns its output into scores. Commands go to its
 * standard input and answers come back from its standard output through two pipes, one line at a
 * time. The object must be started successfully before any scoring call; the handshake there also
 * finds out whether several moves can be scored in one search. Calls block until the engine
 * answers or closes its output.
 */
#include "tools/lessonaudit/uciengine.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

extern char** environ;

std::string ScoreText(const EngineScore& s) {
    char text[32];
    if (s.mate)
        std::snprintf(text, sizeof text, "#%d", s.value);
    else
        std::snprintf(text, sizeof text, "%+.2f", s.value / 100.0);
    return text;
}

UciEngine::~UciEngine() {
    if (to_) {
        // The engine is told to quit and its input closed before the wait, since waitpid blocks
        // until the process has ended; it also keeps the child from staying behind as a zombie.
        send("quit");
        std::fclose(to_);
    }
    if (from_) std::fclose(from_);
    if (pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

bool UciEngine::start(const std::string& program, int threads, int hashMb) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        error_ = "cannot make pipes";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child must not keep the parent's ends: holding the write end of its own input, it would
    // not see end of file when the parent closes its side.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The program is one path; its arguments, if any, follow after spaces.
    std::istringstream words(program);
    std::vector<std::string> args;
    for (std::string w; words >> w;)
        args.push_back(w);
    // These pointers refer to the strings in args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so the first word has to be a path to the program.
    const int spawned = args.empty() ? -1 : posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends, so that reading reports end of file once the engine
    // has gone.
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        pid_ = -1;
        error_ = "cannot start " + program;
        return false;
    }
    // Applies to the whole process: writing to an engine that has died then fails with an error
    // instead of ending the program.
    signal(SIGPIPE, SIG_IGN);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
    send("uci");
    for (std::string line;;) {
        if (!readLine(line)) {
            error_ = program + " does not speak UCI";
            return false;
        }
        if (line.rfind("id name ", 0) == 0) name_ = line.substr(8);
        if (line.find("option name MultiPV ") == 0) multiPv_ = true;
        if (line == "uciok") break;
    }
    send("setoption name Threads value " + std::to_string(threads));
    send("setoption name Hash value " + std::to_string(hashMb));
    send("isready");
    // Waits until the engine has taken in the options, so that the first search does not overlap
    // with their setup.
    for (std::string line; readLine(line) && line != "readyok";) {
    }
    return true;
}

void UciEngine::send(const std::string& line) {
    std::fputs((line + "\n").c_str(), to_);
    // Output to a pipe is buffered; without the flush both sides could wait for each other.
    std::fflush(to_);
}

bool UciEngine::readLine(std::string& line) {
    line.clear();
    for (int c; (c = std::fgetc(from_)) != EOF;) {
        if (c == '\n') return true;
        if (c != '\r') line += static_cast<char>(c);
    }
    // A last line without a line break still counts; false means the output ended with nothing
    // left to read.
    return !line.empty();
}

std::map<std::string, EngineScore> UciEngine::search(const std::string& position, const std::string& go,
                                                     EngineScore* last) {
    send(position);
    send(go);
    std::map<std::string, EngineScore> deepest, current;
    int depthSeen = 0;
    for (std::string line; readLine(line);) {
        if (line.rfind("bestmove", 0) == 0) break;
        if (line.rfind("info ", 0) != 0 || line.find(" pv ") == std::string::npos) continue;
        // Such a score is only a limit on the real value, so it must not overwrite an exact one.
        if (line.find(" lowerbound") != std::string::npos || line.find(" upperbound") != std::string::npos)
            continue;
        std::istringstream in(line);
        int depth = 0;
        EngineScore score;
        std::string first;
        for (std::string w; in >> w;) {
            if (w == "depth") {
                in >> depth;
            } else if (w == "score") {
                std::string kind;
                in >> kind >> score.value;
                score.mate = kind == "mate";
            } else if (w == "pv") {
                in >> first;
                break;
            }
        }
        if (first.empty()) continue;
        if (depth > depthSeen) {
            // A new iteration: what the last finished one said stands until it is overtaken.
            for (auto& [m, s] : current)
                deepest[m] = s;
            current.clear();
            depthSeen = depth;
        }
        current[first] = score;
        if (last) *last = score;
    }
    for (auto& [m, s] : current)
        deepest[m] = s;
    return deepest;
}

std::map<std::string, EngineScore> UciEngine::scoreMoves(const std::string& fen, const std::vector<std::string>& moves,
                                                        int depth) {
    std::map<std::string, EngineScore> scores;
    if (moves.empty()) return scores;
    if (multiPv_) {
        // One line per move is requested, so a single search scores them all. The setting goes
        // back to 1 afterwards, as scorePosition takes the last line as the score of the position.
        send("setoption name MultiPV value " + std::to_string(moves.size()));
        std::string go = "go depth " + std::to_string(depth) + " searchmoves";
        for (const std::string& m : moves)
            go += " " + m;
        for (auto& [m, s] : search("position fen " + fen, go))
            scores[m] = s;
        send("setoption name MultiPV value 1");
        return scores;
    }
    for (const std::string& m : moves) {
        EngineScore reply;
        // The move is played first and the position searched one ply less, to reach the same total
        // depth. A move for which no usable score comes back is missing from the result.
        if (search("position fen " + fen + " moves " + m, "go depth " + std::to_string(depth - 1), &reply).empty())
            continue;
        // The reply's mate in n is the mover's mate in n + 1.
        scores[m] = {reply.mate, reply.mate && reply.value <= 0 ? 1 - reply.value : -reply.value};
    }
    return scores;
}

// The score is from the view of the side to move, as UCI defines it; with no usable line it stays
// at its default.
EngineScore UciEngine::scorePosition(const std::string& fen, int depth) {
    EngineScore last;
    search("position fen " + fen, "go depth " + std::to_string(depth), &last);
    return last;
}
