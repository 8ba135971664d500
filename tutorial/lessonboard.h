#pragma once
// The lesson board: piece codes per square and the circles, crosses and
// blinking squares drawn over it. Pure model; the window draws it.
#include <array>
#include <string>

// A square as file 0..7 (a..h) and rank 0..7 (1..8); -1 when unknown.
struct Square {
    int file = -1;
    int rank = -1;
    bool valid() const { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }
    bool operator==(const Square&) const = default;
};

// "E4" to a square; letters outside A-H or digits outside 1-8 give an
// off-board square with the same arithmetic.
Square squareFromText(const std::string& text, size_t at = 0);

// A blinking square: its place (possibly off the board) and the inversions left.
struct TClignote {
    int file = 0;
    int rank = 0;
    int count = 0;
};

class LessonBoard {
public:
    static constexpr int kBlinkCells = 64;

    // Piece codes 1..6 white pawn..king, 17..22 black; 0 for anything else.
    static int WhatPiece(char letter);

    void VideEchiquier();
    // Fills the board from a FEN piece placement; other characters (the
    // brace of a board line, spaces) are passed over.
    void SetEchiquierFromFEN(const std::string& text);

    int piece(Square s) const { return s.valid() ? pieces_[s.file][s.rank] : 0; }
    void setPiece(Square s, int code) {
        if (s.valid())
            pieces_[s.file][s.rank] = code;
    }
    // Moves the piece of from to to; false when captured has the mover's
    // colour. The marks of the square the piece leaves go with it.
    bool PlayerMove(Square from, Square to, int captured);
    // Both squares hold pieces of one colour.
    bool sameSide(Square a, Square b) const;
    // Where a piece dropped on to lands: a king on its home square dropped
    // on its own rook of that rank castles (E1 on H1 lands on G1, on A1 on
    // C1); any other drop lands where it is.
    Square castlingDrop(Square from, Square to) const;

    bool cross(Square s) const { return s.valid() && crosses_[s.file][s.rank]; }
    bool circle(Square s) const { return s.valid() && circles_[s.file][s.rank]; }
    void setCross(Square s, bool on);
    void setCircle(Square s, bool on);
    void ClearCroix() { crosses_ = {}; }
    void ClearRonds() { circles_ = {}; }

    // Takes the first free blink cell; false when all 64 blink.
    bool Clignote(int file, int rank);
    // One tick of the blink timer: each active cell counts down.
    void tickBlinks();
    bool blinking() const;
    const std::array<TClignote, kBlinkCells>& blinks() const { return blinks_; }
    void clearBlinks() { blinks_ = {}; }

private:
    std::array<std::array<int, 8>, 8> pieces_{};
    std::array<std::array<bool, 8>, 8> crosses_{};
    std::array<std::array<bool, 8>, 8> circles_{};
    std::array<TClignote, kBlinkCells> blinks_{};
};
