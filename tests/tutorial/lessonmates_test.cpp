// The mates of the course, proved by the engine: a lesson line
// "Zadanie: mat w N" right before a board announces a puzzle whose solution (the
// key of each move block that leaves it, and the replies the lesson shows)
// must be a forced mate in N; a line "Pokaz: mat" announces moves that end
// in checkmate. The moves are read from the lesson as the pupil meets them.
#include "motlib/cherchemat.h"
#include "tests/motlib/aidetest.h"
#include "tools/lessonaudit/exercisejudge.h"
#include "tools/lessonaudit/lessonexercises.h"
#include "tutorial/commentbase.h"
#include "tutorial/lessoncompiler.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace motlibtest;

struct Move {
    int from, to; // 0..63, a1 = 0
    int line;
};

struct MateLine {
    std::string file;
    int line = 0;
    int announced = 0; // 0: a line shown, whose end must be mate
    std::string placement;
    std::vector<Move> moves;
};

int squareIndex(const std::string& t, size_t at) {
    return (t[at] - 'A') + 8 * (t[at + 1] - '1');
}

bool isMoveKey(const std::string& k) {
    static const std::regex key("([A-H][1-8][A-H][1-8],)*[A-H][1-8][A-H][1-8]:");
    return std::regex_match(k, key);
}

// The marked lines of one lesson file.
std::vector<MateLine> readMateLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<MateLine> out;
    std::optional<MateLine> pending, open;
    bool inBlock = false, chosen = false;
    std::string key;
    std::string text;
    int lineNo = 0;
    auto close = [&] {
        if (open) out.push_back(*open);
        open.reset();
    };
    static const std::regex puzzle("Zadanie: mat w ([1-9])\\b.*");
    while (std::getline(in, text)) {
        ++lineNo;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::smatch m;
        if (std::regex_match(text, m, puzzle) || text.rfind("Pokaz: mat", 0) == 0) {
            pending = MateLine{path.filename().string(), lineNo, m.empty() ? 0 : std::stoi(m[1]), "", {}};
            continue;
        }
        if (text.rfind("{", 0) == 0) {
            close();
            if (pending) {
                open = pending;
                open->placement = text.substr(1, text.find('}') == std::string::npos ? std::string::npos
                                                                                       : text.find('}') - 1);
                pending.reset();
            }
            continue;
        }
        // A note that a command or a text follows names the task of a block
        // further on, whose position the walk of the lesson gives (below).
        if (pending && !text.empty() && (text[0] == '(' || text[0] == '"')) pending.reset();
        if (!open) continue;
        if (text.rfind("(FinDeLecon", 0) == 0) {
            close();
        } else if (text.rfind("(DebutDeplacement", 0) == 0) {
            inBlock = true;
            chosen = false;
        } else if (text.rfind("(FinDeplacement", 0) == 0) {
            inBlock = false;
        } else if (inBlock && isMoveKey(text)) {
            key = text;
        } else if (inBlock && text.rfind("(Sort", 0) == 0 && !chosen && !key.empty()) {
            // The first key that leaves the block is the solution.
            open->moves.push_back({squareIndex(key, 0), squareIndex(key, 2), lineNo});
            chosen = true;
        } else if (!inBlock && text.rfind("(DeplacePiece ", 0) == 0) {
            open->moves.push_back({squareIndex(text, 14), squareIndex(text, 16), lineNo});
        }
    }
    close();
    return out;
}

std::vector<MateLine> courseMateLines() {
    std::vector<MateLine> all;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PM_SHARE_DIR) / "lecons")) {
        if (entry.path().extension() != ".lec") continue;
        for (MateLine& l : readMateLines(entry.path()))
            all.push_back(l);
    }
    return all;
}

// A board of FEN letters, a1 first.
using Board = std::array<char, 64>;

Board boardOf(const std::string& placement) {
    Board b;
    b.fill(' ');
    int file = 0, rank = 7;
    for (char c : placement) {
        if (c == '/') {
            file = 0;
            --rank;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else if (file < 8 && rank >= 0) {
            b[static_cast<size_t>(file + 8 * rank)] = c;
            ++file;
        }
    }
    return b;
}

std::string fenOf(const Board& b, bool whiteToMove) {
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const char c = b[static_cast<size_t>(file + 8 * rank)];
            if (c == ' ') {
                ++empty;
                continue;
            }
            if (empty) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += c;
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (rank) fen += '/';
    }
    return fen + (whiteToMove ? " w - - 0 1" : " b - - 0 1");
}

bool isWhitePiece(char c) {
    return c >= 'A' && c <= 'Z';
}

std::string name(int s) {
    return {static_cast<char>('a' + s % 8), static_cast<char>('1' + s / 8)};
}

int engineSquare(int s) {
    return Case(s % 8, s / 8);
}

// Plays a move the engine finds legal on b; false when it is not.
bool play(Board& b, const Move& m) {
    const char piece = b[static_cast<size_t>(m.from)];
    if (piece == ' ') return false;
    Position(fenOf(b, isWhitePiece(piece)));
    for (const Coup& c : CoupsLegaux())
        if (c.from == engineSquare(m.from) && c.to == engineSquare(m.to)) {
            b[static_cast<size_t>(m.to)] = piece;
            b[static_cast<size_t>(m.from)] = ' ';
            return true;
        }
    return false;
}

bool checkmated(const Board& b, bool whiteToMove) {
    Position(fenOf(b, whiteToMove));
    return CoupsLegaux().empty() && (Echec1 || Echec2);
}

int mateLength(const Board& b, bool whiteToMove, int n) {
    Position(fenOf(b, whiteToMove));
    return ChercheMat(n);
}

// After the attacker's move, every legal reply still loses within moves
// moves: the move forces the mate and is not only good against the
// lesson's own reply.
void everyReplyLoses(const Board& b, bool defenderWhite, int moves, const MateLine& l, int line) {
    Position(fenOf(b, defenderWhite));
    const std::vector<Coup> replies = CoupsLegaux();
    for (const Coup& r : replies) {
        Board after = b;
        int from = -1, to = -1;
        for (int s = 0; s < 64; ++s) {
            if (engineSquare(s) == r.from) from = s;
            if (engineSquare(s) == r.to) to = s;
        }
        char piece = after[static_cast<size_t>(from)];
        if ((piece == 'p' && to < 8) || (piece == 'P' && to >= 56)) piece = defenderWhite ? 'Q' : 'q';
        after[static_cast<size_t>(to)] = piece;
        after[static_cast<size_t>(from)] = ' ';
        const int n = mateLength(after, !defenderWhite, moves);
        EXPECT_TRUE(n >= 1 && n <= moves) << l.file << ":" << line << ": the reply " << name(from) << name(to)
                                          << " escapes the mate in " << moves;
    }
}

using LessonMates = MateTableTest;

// Each puzzle's solution mates in the number of moves its lesson announces
// (and not sooner), against any defence; each line shown ends in mate.
TEST_F(LessonMates, PuzzlesAndShownMatesAreMates) {
    const std::vector<MateLine> lines = courseMateLines();
    ASSERT_FALSE(lines.empty()) << "no marked mate in the installed lessons";
    for (const MateLine& l : lines) {
        SCOPED_TRACE(l.file + ":" + std::to_string(l.line));
        ASSERT_FALSE(l.moves.empty()) << "a marked mate without moves";
        Board b = boardOf(l.placement);
        const bool attackerWhite = isWhitePiece(b[static_cast<size_t>(l.moves.front().from)]);
        if (l.announced) {
            ASSERT_EQ(static_cast<int>(l.moves.size()), 2 * l.announced - 1)
                << "a mate in " << l.announced << " is " << 2 * l.announced - 1 << " moves of both sides";
            EXPECT_EQ(mateLength(b, attackerWhite, l.announced), l.announced);
        }
        bool whiteMoved = !attackerWhite;
        for (size_t i = 0; i < l.moves.size(); ++i) {
            const Move& m = l.moves[i];
            const char piece = b[static_cast<size_t>(m.from)];
            if (l.announced) {
                EXPECT_NE(isWhitePiece(piece), whiteMoved) << l.file << ":" << m.line << ": not the turn of that side";
            }
            ASSERT_TRUE(play(b, m)) << l.file << ":" << m.line << ": the move is not legal";
            whiteMoved = isWhitePiece(piece);
            const int left = l.announced - static_cast<int>(i / 2) - 1;
            if (l.announced && i % 2 == 0 && left > 0) everyReplyLoses(b, !attackerWhite, left, l, m.line);
        }
        EXPECT_TRUE(checkmated(b, !whiteMoved)) << "the last move does not mate: " << fenOf(b, !whiteMoved);
    }
}

// Every move that forces the mate a task asks for, in as many moves or
// fewer, is one the lesson accepts: a pupil who finds another mate is never
// told it is wrong. The mate finder proves each move against every defence.
TEST_F(LessonMates, EveryMatingMoveIsAccepted) {
    BaseCommentaire comments;
    {
        std::ifstream in(std::filesystem::path(PM_SHARE_DIR) / "pl" / "comment", std::ios::binary);
        comments.parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    int tasks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PM_SHARE_DIR) / "lecons")) {
        if (entry.path().extension() != ".lec") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const LessonWalk walk = WalkLessonExercises(bytes, comments);
        for (const Exercise& e : walk.exercises) {
            if (e.task != TaskKind::Mate) continue;
            ++tasks;
            const std::vector<MateMove> mates = MatingMoves(e);
            EXPECT_FALSE(mates.empty()) << entry.path().filename().string() << ":" << e.line << ": no move mates in "
                                        << e.mateIn;
            for (const MateMove& m : mates)
                EXPECT_TRUE(m.accepted) << entry.path().filename().string() << ":" << e.line << ": " << m.move
                                        << " mates in " << e.mateIn << " but the lesson does not accept it";
        }
        DeleteLecons();
    }
    EXPECT_GT(tasks, 0);
}

} // namespace
