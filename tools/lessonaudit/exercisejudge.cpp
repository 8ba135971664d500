#include "tools/lessonaudit/exercisejudge.h"

#include <algorithm>
#include <map>
#include <optional>

#include "tools/lessonaudit/positionprobe.h"
#include "tools/lessonaudit/uciengine.h"

namespace {

// Depth of the first look at every move, and how far below the best a move
// may score there and still be searched again to the full depth.
constexpr int kSurveyDepth = 12;
constexpr int kRefineWindow = 300;
// A lead in centipawns beyond which moves are not told apart.
constexpr int kDecisive = 1000;
// How far ahead a defence against mate is proved.
constexpr int kDefenceMoves = 3;

bool whitePiece(int code) {
    return code != 0 && code <= 16;
}

std::string moveName(Square from, Square to) {
    return SquareName(from) + SquareName(to);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The first line of an answer, for the report.
std::string quoted(const std::string& answer) {
    std::string first = answer.substr(0, answer.find_first_of("\r\n"));
    if (first.size() > 70) first = first.substr(0, 67) + "...";
    return "\"" + first + "\"";
}

std::string kindText(const ExerciseKey* key) {
    if (!key) return "no answer at all";
    switch (key->kind) {
    case BranchKind::Accepts: return "the answer of an accepted move (key " + key->key + ")";
    case BranchKind::Wrong: return "a wrong move's answer (key " + key->key + ") " + quoted(key->answer);
    case BranchKind::Impossible: return "the impossible-move answer (key " + key->key + ")";
    case BranchKind::Stays: return "an answer that leaves the piece there (key " + key->key + ")";
    }
    return "";
}

// How the answer to an impossible move names the rule it breaks.
bool namesTheRule(const std::string& answer, int code, int side) {
    const std::string a = lower(answer);
    // The other side's man: the answer says whose it is or whose turn it is.
    if (whitePiece(code) != (side == 0))
        return a.find("przeciwnik") != std::string::npos || a.find("biał") != std::string::npos ||
               a.find("czarn") != std::string::npos;
    switch (code & 7) {
    case 1: return a.find("pion") != std::string::npos;
    case 2: return a.find("skocz") != std::string::npos;
    case 3: return a.find("gon") != std::string::npos || a.find("goń") != std::string::npos;
    case 4: return a.find("wież") != std::string::npos;
    case 5: return a.find("hetman") != std::string::npos;
    case 6: return a.find("król") != std::string::npos;
    }
    return false;
}

const ExerciseKey* keyFor(const Exercise& e, Square from, Square to) {
    const int k = KeyForMove(e, from, to);
    return k < 0 ? nullptr : &e.keys[static_cast<size_t>(k)];
}

// A few moves of a list and how many more.
std::string someOf(const std::vector<std::string>& moves) {
    std::string out;
    for (size_t i = 0; i < moves.size() && i < 4; ++i)
        out += (i ? ", " : "") + moves[i];
    if (moves.size() > 4) out += " and " + std::to_string(moves.size() - 4) + " more";
    return out;
}

// Moves the pupil can drag but not make: own pieces off their rules, and
// the other side's pieces. A drag onto a piece of the mover's own colour is
// undone by the board before any key is consulted.
void judgeImpossibleMoves(const Exercise& e, const std::vector<LessonMove>& legal, std::vector<AuditFinding>& out) {
    std::map<int, std::vector<std::string>> wrongAnswer, noRule;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            const Square from{f, r};
            const int code = e.board.piece(from);
            if (code == 0) continue;
            for (int tf = 0; tf < 8; ++tf)
                for (int tr = 0; tr < 8; ++tr) {
                    const Square to{tf, tr};
                    const int target = e.board.piece(to);
                    if (to == from || (target != 0 && whitePiece(target) == whitePiece(code))) continue;
                    const bool isLegal = std::any_of(legal.begin(), legal.end(), [&](const LessonMove& m) {
                        return m.from == from && m.to == to;
                    });
                    if (isLegal) continue;
                    const int k = KeyForMove(e, from, to);
                    if (k < 0 || e.keys[static_cast<size_t>(k)].kind != BranchKind::Impossible)
                        wrongAnswer[k].push_back(moveName(from, to));
                    else if (!namesTheRule(e.keys[static_cast<size_t>(k)].answer, code, e.side))
                        noRule[k].push_back(moveName(from, to));
                }
        }
    for (const auto& [k, moves] : wrongAnswer)
        out.push_back({e.line, "moves that cannot be made (" + someOf(moves) + ") get " +
                                   kindText(k < 0 ? nullptr : &e.keys[static_cast<size_t>(k)])});
    for (const auto& [k, moves] : noRule)
        out.push_back({e.line, "the impossible-move answer of key " + e.keys[static_cast<size_t>(k)].key +
                                   " does not name the rule of the piece moved (" + someOf(moves) + ")"});
}

// A move as good as the best: a mate not much slower, or a score within a
// small margin (wide moves the margin twice as far: a move between the two
// may be taken either way, since the engine's scores move with its depth).
bool asGood(const EngineScore& m, const EngineScore& best, bool wide) {
    const int factor = wide ? 2 : 1;
    if (best.mate && best.value > 0)
        return m.mate && m.value > 0 && m.value <= best.value + factor * std::max(3, best.value);
    if (best.mate) return m.rank() >= best.rank();
    if (m.mate) return m.value > 0;
    // Beyond ten pawns every win is as good as another.
    const int value = std::min(m.value, kDecisive), bestValue = std::min(best.value, kDecisive);
    return value >= bestValue - factor * std::max(50, std::abs(bestValue) / 5);
}

} // namespace

std::vector<MateMove> MatingMoves(const Exercise& e) {
    std::vector<MateMove> out;
    if (e.task != TaskKind::Mate || e.mateIn < 1 || !JudgeablePosition(e.board)) return out;
    for (const LessonMove& m : LegalLessonMoves(e.board, e.rights, e.side)) {
        if (!ForcesMate(e.board, e.rights, e.side, m, e.mateIn)) continue;
        const ExerciseKey* key = keyFor(e, m.from, m.to);
        out.push_back({moveName(m.from, m.to), key && key->kind == BranchKind::Accepts});
    }
    return out;
}

std::vector<AuditFinding> JudgeExercise(const Exercise& e, const JudgeOptions& options, JudgeCounts& counts) {
    std::vector<AuditFinding> out;
    ++counts.exercises;
    if (!e.hasTask) out.push_back({e.line, "the exercise has no task note (Zadanie: ...)"});
    const std::vector<LessonMove> legal = LegalLessonMoves(e.board, e.rights, e.side);

    // 1. Every legal move has an answer that takes it back or goes on.
    for (const LessonMove& m : legal) {
        const ExerciseKey* key = keyFor(e, m.from, m.to);
        if (!key || key->kind == BranchKind::Stays || key->kind == BranchKind::Impossible)
            out.push_back({e.line, "the legal move " + moveName(m.from, m.to) + " gets " + kindText(key)});
    }
    // 2. Every move that cannot be made is answered as such.
    judgeImpossibleMoves(e, legal, out);

    // 3. The task: which legal moves do what it asks, and does the lesson accept exactly those.
    if (!e.hasTask || e.task == TaskKind::Move) return out;
    if (!JudgeablePosition(e.board)) {
        out.push_back({e.line, "the task \"" + TaskName(e.task, e.mateIn) + "\" stands on a position without one king a side"});
        return out;
    }
    std::map<std::string, bool> does, mayDo;
    std::map<std::string, std::string> why;
    std::optional<EngineScore> bestScore;
    std::map<std::string, EngineScore> scores;
    if (e.task == TaskKind::Mate || e.task == TaskKind::Check || e.task == TaskKind::Defence) {
        for (const LessonMove& m : legal) {
            const bool yes = e.task == TaskKind::Mate    ? ForcesMate(e.board, e.rights, e.side, m, e.mateIn)
                             : e.task == TaskKind::Check ? EffectOf(e.board, e.rights, e.side, m).check
                                                         : !AllowsMate(e.board, e.rights, e.side, m, kDefenceMoves);
            does[m.uci()] = mayDo[m.uci()] = yes;
        }
    } else {
        if (!options.engine) {
            ++counts.notJudged;
            return out;
        }
        ++counts.judgedByValue;
        std::vector<std::string> asked;
        for (const LessonMove& m : legal) {
            if (e.task == TaskKind::Capture && !m.capture) continue;
            const MoveEffect effect = EffectOf(e.board, e.rights, e.side, m);
            if (effect.mate)
                scores[m.uci()] = {true, 1};
            else if (effect.stalemate)
                scores[m.uci()] = {false, 0};
            else
                asked.push_back(m.uci());
        }
        // A shallow look at every move, then the full depth for those near
        // the best and those the lesson accepts.
        const std::string fen = LessonFen(e.board, e.rights, e.side);
        for (const auto& [move, s] : options.engine->scoreMoves(fen, asked, std::min(options.depth, kSurveyDepth)))
            scores[move] = s;
        if (options.depth > kSurveyDepth) {
            int top = -1000000;
            for (const auto& [move, s] : scores)
                top = std::max(top, s.rank());
            for (const std::string& move : asked) {
                const auto it = scores.find(move);
                const LessonMove* m = nullptr;
                for (const LessonMove& l : legal)
                    if (l.uci() == move) m = &l;
                const ExerciseKey* key = m ? keyFor(e, m->from, m->to) : nullptr;
                const bool accepted = key && key->kind == BranchKind::Accepts;
                if (!accepted && (it == scores.end() || it->second.rank() < top - kRefineWindow)) continue;
                for (const auto& [again, s] : options.engine->scoreMoves(fen, {move}, options.depth))
                    scores[again] = s;
            }
        }
        for (const auto& [move, s] : scores)
            if (!bestScore || s.rank() > bestScore->rank()) bestScore = s;
        for (const LessonMove& m : legal) {
            const auto it = scores.find(m.uci());
            does[m.uci()] = it != scores.end() && bestScore && asGood(it->second, *bestScore, false);
            mayDo[m.uci()] = it != scores.end() && bestScore && asGood(it->second, *bestScore, true);
            why[m.uci()] = it == scores.end() ? (m.capture ? "not scored" : "no capture")
                                              : ScoreText(it->second) + " against the best " + ScoreText(*bestScore);
        }
    }
    bool any = false;
    for (const LessonMove& m : legal) {
        const ExerciseKey* key = keyFor(e, m.from, m.to);
        const bool accepted = key && key->kind == BranchKind::Accepts;
        const bool yes = does[m.uci()];
        any = any || yes;
        const std::string name = moveName(m.from, m.to);
        const std::string task = TaskName(e.task, e.mateIn);
        if (yes && !accepted)
            out.push_back({e.line, name + " does what the task asks (" + task +
                                       (why.count(m.uci()) ? ", " + why[m.uci()] : "") + ") but gets " + kindText(key)});
        if (!mayDo[m.uci()] && accepted)
            out.push_back({e.line, "the lesson accepts " + name + ", which does not do what the task asks (" + task +
                                       (why.count(m.uci()) ? ", " + why[m.uci()] : "") + ")"});
    }
    if (!any) out.push_back({e.line, "no legal move does what the task asks (" + TaskName(e.task, e.mateIn) + ")"});
    return out;
}

std::vector<AuditFinding> JudgeClaim(const PositionClaim& c, const JudgeOptions& options, JudgeCounts& counts) {
    std::vector<AuditFinding> out;
    if (!JudgeablePosition(c.board)) {
        out.push_back({c.line, "the claim stands on a position without one king a side"});
        return out;
    }
    if (!options.engine) {
        ++counts.notJudged;
        return out;
    }
    ++counts.claims;
    const int side = c.note.sideToMove;
    const EngineScore s = options.engine->scorePosition(LessonFen(c.board, c.rights, side), options.claimDepth);
    const int white = side == 0 ? s.rank() : -s.rank();
    const std::optional<Verdict> seen = white >= 200    ? std::optional(Verdict::WhiteWins)
                                        : white <= -200 ? std::optional(Verdict::BlackWins)
                                        : std::abs(white) <= 50 ? std::optional(Verdict::Draw)
                                                                : std::nullopt;
    if (seen != c.note.verdict) {
        static const char* const names[] = {"White wins", "Black wins", "a draw"};
        out.push_back({c.line, std::string("the note claims ") + names[static_cast<int>(c.note.verdict)] +
                                   ", the engine scores " + ScoreText(s) + " for the side to move (" +
                                   LessonFen(c.board, c.rights, side) + ")"});
    }
    return out;
}
