#pragma once
// The exercises of a lesson as the pupil meets them: each move block with the
// board it waits on, the task its note sets and, key by key, what the lesson
// answers (accepts the move, takes it back as wrong, takes it back as
// impossible). The lesson is followed along its own line and along every
// other move it accepts, up to the next board.
#include <string>
#include <string_view>
#include <vector>

#include "tools/lessonaudit/lessonnotes.h"
#include "tutorial/lessonboard.h"
#include "tutorial/movelegality.h"
#include "tutorial/tcommande.h"

class BaseCommentaire;

enum class BranchKind {
    Accepts,    // leaves the block: the lesson goes on
    Wrong,      // takes the move back and waits again
    Impossible, // takes the move back and says the move cannot be made
    Stays,      // neither: the moved piece stays and the block waits on
};

struct ExerciseKey {
    std::string key;
    const TCommande* branch = nullptr;
    BranchKind kind = BranchKind::Stays;
    std::string answer; // the texts the branch shows, one after the other
};

struct Exercise {
    int line = 0;
    const TCommande* block = nullptr;
    LessonBoard board;
    LessonRights rights;
    int side = 0; // the pupil's colour, 0 white
    bool hasTask = false;
    TaskKind task = TaskKind::Move;
    int mateIn = 0; // moves left to mate at this block
    bool alternative = false; // reached after another move the lesson accepts
    std::vector<ExerciseKey> keys;
};

struct PositionClaim {
    int line = 0;
    LessonBoard board;
    LessonRights rights;
    LessonNote note;
};

struct WalkProblem {
    int line = 0;
    std::string message;
};

struct LessonWalk {
    std::vector<Exercise> exercises;
    std::vector<PositionClaim> claims;
    std::vector<WalkProblem> problems;
};

LessonWalk WalkLessonExercises(std::string_view bytes, const BaseCommentaire& comments);

// The key the lesson player runs when the pupil drags the piece of from to
// to, or -1 when none matches.
int KeyForMove(const Exercise& exercise, Square from, Square to);

std::string SquareName(Square s); // "e4"
