#pragma once
// Facts about lesson positions from our own engine: the legal moves of a
// side, what a move does (capture, check, mate) and whether it forces mate
// within a number of moves (the mate finder's proof).
#include <string>
#include <vector>

#include "tutorial/lessonboard.h"
#include "tutorial/movelegality.h"

struct LessonMove {
    Square from, to;
    bool capture = false;
    bool promotion = false;
    std::string uci() const; // "e7e8q" for a promotion
};

// FEN of a lesson position with the given side to move.
std::string LessonFen(const LessonBoard& board, const LessonRights& rights, int side);
// The moves the rules allow the side, as the lesson checker judges them.
std::vector<LessonMove> LegalLessonMoves(const LessonBoard& board, const LessonRights& rights, int side);
// Plays a legal move the way the game does: castling moves the rook, en
// passant takes the pawn, a pawn on the last rank becomes a queen.
void PlayLessonMove(LessonBoard& board, LessonRights& rights, const LessonMove& move);

struct MoveEffect {
    bool check = false;
    bool mate = false;
    bool stalemate = false;
};
// What the side's move does to the other side.
MoveEffect EffectOf(const LessonBoard& board, const LessonRights& rights, int side, const LessonMove& move);
// Whether the side's move forces mate within n of its moves, the move
// itself counted, against every defence (n from 1 to 4).
bool ForcesMate(const LessonBoard& board, const LessonRights& rights, int side, const LessonMove& move, int n);
// Whether, after the side's move, the other side can force mate within n
// of its own moves.
bool AllowsMate(const LessonBoard& board, const LessonRights& rights, int side, const LessonMove& move, int n);
// Whether the engine can judge the position: one king a side.
bool JudgeablePosition(const LessonBoard& board);
