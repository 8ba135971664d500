#pragma once
// Whether a move shown or expected by a lesson is one the rules of chess
// allow on the lesson board. The side to move is the mover's colour: lessons
// show one side's moves in a row as often as they alternate.
#include <cstdint>
#include <optional>
#include <utility>

#include "tutorial/lessonboard.h"

// What a lesson position keeps beside its pieces.
struct LessonRights {
    // Per colour (0 white, 1 black): bit 0 king side, bit 1 queen side.
    uint8_t castling[2] = {0, 0};
    // The square a pawn passed over with its double step just now.
    Square enPassant;

    // The rights a freshly set-up board gives: king and rook on their home squares.
    static LessonRights fromHomeSquares(const LessonBoard& board);
    // Updates the rights for a move about to be made on board.
    void afterMove(const LessonBoard& board, Square from, Square to);
};

// A position with one king a side is judged by the engine's legal move
// generator; any other (lessons often show a lone piece) by how the pieces
// move, which ignores checks.
bool IsLessonMoveLegal(const LessonBoard& board, const LessonRights& rights, Square from, Square to);

// The rook's move that completes a king's castling from `from` to `to`, if
// the king's move is one: the lesson board moves the king alone.
std::optional<std::pair<Square, Square>> CastlingRookMove(const LessonBoard& board, Square from, Square to);
