#pragma once
// A chess engine spoken to over UCI on pipes: the audit's judge of how good
// each move of an exercise is. An engine that offers MultiPV scores every
// move in one search; another is asked once per move.
#include <sys/types.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// A score from the side to move's view: centipawns, or moves to mate
// (positive: the side to move mates).
struct EngineScore {
    bool mate = false;
    int value = 0;
    // One scale for comparing: mates beyond any centipawn score.
    int rank() const { return mate ? (value > 0 ? 100000 - value : -100000 - value) : value; }
};

std::string ScoreText(const EngineScore& s); // "+1.25", "#3", "#-2"

class UciEngine {
public:
    UciEngine() = default;
    ~UciEngine();
    UciEngine(const UciEngine&) = delete;
    UciEngine& operator=(const UciEngine&) = delete;

    // Starts the program and waits for its "uciok"; false with a message in error().
    bool start(const std::string& program, int threads, int hashMb);
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    // The score of each move (UCI text, "e2e4") played in the FEN position,
    // from the mover's view, searched to depth plies. Moves that end the game
    // at once are left to the caller.
    std::map<std::string, EngineScore> scoreMoves(const std::string& fen, const std::vector<std::string>& moves,
                                                  int depth);
    // The score of the position for its side to move.
    EngineScore scorePosition(const std::string& fen, int depth);

private:
    void send(const std::string& line);
    bool readLine(std::string& line);
    // Runs a search and returns the last score of each first move seen at
    // the deepest depth reached; last gets the score of the last line.
    std::map<std::string, EngineScore> search(const std::string& position, const std::string& go,
                                              EngineScore* last = nullptr);

    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
    bool multiPv_ = false;
    std::string error_, name_;
};
