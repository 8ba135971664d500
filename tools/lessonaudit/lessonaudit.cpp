// pm_lessonaudit: the course's exercises judged by an engine. For every move
// block of the lessons given it judges each legal move the way the block's
// task note asks (mate, check, capture, a good move) against the lesson's
// answer, checks that moves the pupil cannot make are answered as such, and
// scores the positions whose notes claim a result. Prints one line per
// finding and a summary; the exit code is 1 when anything was found.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/lessonaudit/exercisejudge.h"
#include "tools/lessonaudit/lessonexercises.h"
#include "tools/lessonaudit/positionprobe.h"
#include "tools/lessonaudit/uciengine.h"
#include "tutorial/commentbase.h"

namespace {

// Used only when a file stands at this path as the program starts; otherwise the engine becomes
// "none", unless --engine names another.
constexpr const char* kDefaultEngine = "/usr/games/stockfish";

// Returns the raw bytes, CRLF line ends included. A file that cannot be opened gives an empty
// string, the same as an empty file, so main takes empty as unreadable.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* kindName(BranchKind k) {
    switch (k) {
    case BranchKind::Accepts: return "accepts";
    case BranchKind::Wrong: return "wrong";
    case BranchKind::Impossible: return "impossible";
    case BranchKind::Stays: return "stays";
    }
    return "";
}

// For lesson writers: each exercise's position and, legal move by legal
// move, the key that answers it.
void listExercise(const std::string& path, const Exercise& e) {
    std::cout << "exercise " << path << ":" << e.line << " " << LessonFen(e.board, e.rights, e.side) << " task "
              << (e.hasTask ? TaskName(e.task, e.mateIn) : std::string("none")) << "\n";
    for (const LessonMove& m : LegalLessonMoves(e.board, e.rights, e.side)) {
        // A negative index means that no key answers the move, so it has to be tested before keys
        // is indexed.
        const int k = KeyForMove(e, m.from, m.to);
        // Four characters are the from and to squares, all that KeyForMove looks at; a promotion
        // such as e7e8q is listed as e7e8.
        std::cout << "  " << m.uci().substr(0, 4) << " "
                  << (k < 0 ? std::string("none") : e.keys[static_cast<size_t>(k)].key + " " +
                                                         kindName(e.keys[static_cast<size_t>(k)].kind))
                  << "\n";
    }
}

// Returns 2 so that main can end with it directly: 2 says the audit never began, while 1 is kept
// for findings.
int usage() {
    std::cerr << "usage: pm_lessonaudit [--engine PROGRAM|none] [--depth N] [--claim-depth N] [--comments FILE] "
                 "[--list] LESSON...\n"
                 "  --list prints each exercise's legal moves and the keys that answer them, and judges nothing.\n"
                 "  The engine defaults to " << kDefaultEngine << " when it is installed; without one only\n"
                 "  mates, checks and the answers to impossible moves are judged.\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string engineProgram = std::filesystem::exists(kDefaultEngine) ? kDefaultEngine : "none";
    std::string commentFile = std::string(PM_SHARE_DIR) + "/pl/comment";
    JudgeOptions options;
    std::vector<std::string> lessons;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches none of its branches, falls through
        // to the test for a leading '-' and ends in the usage text. A depth that is not a number
        // reads as 0 and is raised to 1.
        const bool hasValue = i + 1 < argc;
        if (a == "--engine" && hasValue)
            engineProgram = argv[++i];
        else if (a == "--depth" && hasValue)
            options.depth = std::max(1, std::atoi(argv[++i]));
        else if (a == "--claim-depth" && hasValue)
            options.claimDepth = std::max(1, std::atoi(argv[++i]));
        else if (a == "--comments" && hasValue)
            commentFile = argv[++i];
        else if (a == "--list")
            list = true;
        else if (!a.empty() && a[0] == '-')
            return usage();
        else
            lessons.push_back(a);
    }
    if (lessons.empty()) return usage();

    BaseCommentaire comments;
    const std::string commentBytes = readFile(commentFile);
    if (commentBytes.empty()) {
        std::cerr << commentFile << ": no comments to read\n";
        return 2;
    }
    comments.parse(commentBytes);
    // Listing returns before the engine is started, so it works where none is installed.
    if (list) {
        for (const std::string& path : lessons) {
            const LessonWalk walk = WalkLessonExercises(readFile(path), comments);
            for (const Exercise& e : walk.exercises)
                listExercise(path, e);
        }
        return 0;
    }
    // Declared outside the if because options.engine points to it through the whole loop and the
    // summary still asks for its name.
    UciEngine engine;
    if (engineProgram != "none") {
        // An engine that was chosen but does not start ends the run; there is no falling back to
        // judging without one.
        if (!engine.start(engineProgram, 2, 64)) {
            std::cerr << engine.error() << "\n";
            return 2;
        }
        // While this stays null, capture and good-move tasks and claims are counted as not judged;
        // mate, check and defence tasks never ask the engine.
        options.engine = &engine;
    }

    // Passed by reference to every judging call, so the figures add up over all the lessons.
    JudgeCounts counts;
    int findings = 0;
    for (const std::string& path : lessons) {
        const std::string bytes = readFile(path);
        // A lesson that cannot be read is itself a finding: the others are still audited, but the
        // exit code becomes 1.
        if (bytes.empty()) {
            std::cout << path << ": cannot be read\n";
            ++findings;
            continue;
        }
        const LessonWalk walk = WalkLessonExercises(bytes, comments);
        std::vector<AuditFinding> all;
        for (const WalkProblem& p : walk.problems)
            all.push_back({p.line, p.message});
        for (const Exercise& e : walk.exercises)
            for (AuditFinding& f : JudgeExercise(e, options, counts))
                all.push_back(f);
        for (const PositionClaim& c : walk.claims)
            for (AuditFinding& f : JudgeClaim(c, options, counts))
                all.push_back(f);
        std::stable_sort(all.begin(), all.end(),
                         [](const AuditFinding& a, const AuditFinding& b) { return a.line < b.line; });
        for (const AuditFinding& f : all)
            std::cout << path << ":" << f.line << ": " << f.message << "\n";
        findings += static_cast<int>(all.size());
    }
    // The figures need not add up: a mate task counts as an exercise but not as judged by the
    // engine. Without an engine, a mate task, a capture task and a claim, each with one king a
    // side, give exercises 2, judged 0, claims 0, not judged 2.
    std::cout << "audited " << lessons.size() << " lessons, exercises " << counts.exercises << ", judged by "
              << (options.engine ? engine.name() : std::string("no engine")) << " " << counts.judgedByValue
              << ", claims " << counts.claims << ", not judged " << counts.notJudged << ", findings " << findings
              << "\n";
    return findings ? 1 : 0;
}
