#pragma once
// Judges an exercise move by move: every legal move the task's way (mate,
// check, capture, a good move) against how the lesson answers it, and every
// move the pupil cannot make against an answer that says so.
#include <string>
#include <vector>

#include "tools/lessonaudit/lessonexercises.h"

class UciEngine;

struct AuditFinding {
    int line = 0;
    std::string message;
};

struct JudgeOptions {
    UciEngine* engine = nullptr; // none: moves are judged by value only where the mate finder can
    int depth = 18;
    int claimDepth = 22;
};

struct JudgeCounts {
    int exercises = 0;
    int judgedByValue = 0;
    int notJudged = 0; // tasks of value with no engine
    int claims = 0;
};

std::vector<AuditFinding> JudgeExercise(const Exercise& exercise, const JudgeOptions& options, JudgeCounts& counts);
std::vector<AuditFinding> JudgeClaim(const PositionClaim& claim, const JudgeOptions& options, JudgeCounts& counts);

// The moves of a mate task that force the mate in time, and whether the
// lesson accepts each (for the lesson tests).
struct MateMove {
    std::string move; // "e4f6"
    bool accepted = false;
};
std::vector<MateMove> MatingMoves(const Exercise& exercise);
